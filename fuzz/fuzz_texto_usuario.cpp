// The user's text files: the first byte picks the separator, the rest is the file, read as a list
// and as the wizard's table (the same points both ways). Then the same bytes as a stored mapping
// file, saved and read back unchanged.
#include "fuzz/alvo_fuzz.h"
#include "import/leitor_texto_usuario.h"

// The input is split below: its first byte sets the separator and heading count, and every byte
// after it is the file.
KELDARA_ALVO_TEXTO(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return ExecutaAlvo(dados, tamanho, [&] {
        // An empty input has no first byte to choose the separator from, so it ends the run at
        // once.
        if (tamanho == 0)
            return;
        ConfigTxtUsuario c;
        const char* ordens[]
            = {"1", "2", "3", "3", "", "4", "9", "5", "6", "7", "8", "9", "10", "11", "0", "", "12", "2", "x"};
        for (int i = 0; i < NumCamposTxt; ++i)
            c.ordens[i] = QString::fromLatin1(ordens[i]);
        // One byte sets both choices: its value modulo 4 picks the separator and its value over
        // 64, from 0 to 3, the heading count; byte 66 gives separator 2 and heading "1".
        c.separador = SeparadorTxt(dados[0] % 4);
        c.outro = QStringLiteral(";");
        c.cabecalho = QString::number(dados[0] / 64);
        const QString arquivo = GravaEntrada(dados + 1, tamanho - 1, QStringLiteral("pontos.txt"));
        const LeituraPontos l = LeTxtUsuario(arquivo, c, QStringLiteral("-45"), QStringLiteral("SIRGAS2000"));
        // A single read giving more than 21 errors is recorded as an Impuro fault.
        if (l.erros.size() > 21)
            RegistraFalha(CategoriaFalha::Impuro, QStringLiteral("mais de 21 falhas"));
        TabelaPontos tabela;
        (void)LeTxtUsuario(arquivo, c, QStringLiteral("-45"), QStringLiteral("SIRGAS2000"), tabela);
        bool iguais = tabela.size() == l.pontos.size();
        TabelaPontos::Leitor leitor(tabela);
        for (qsizetype i = 0; iguais && i < tabela.size(); ++i) {
            const tPto& a = leitor.ponto(i);
            const tPto& b = l.pontos[i];
            iguais = XDataVertice(a).valores == XDataVertice(b).valores && a.Este == b.Este && a.Norte == b.Norte
                && a.Nome == b.Nome && a.Gnss->Imagem == b.Gnss->Imagem;
        }
        if (!iguais)
            RegistraFalha(CategoriaFalha::Alterado, QStringLiteral("a tabela difere da lista"));

        // The same bytes, read now as a stored mapping file. The first read of arbitrary bytes may
        // not match what gets saved, so only the second and third generations are compared.
        const ConfigTxtUsuario lida = LeConfigTxt(arquivo);
        const QString saida = CaminhoTemporario(QStringLiteral("geoimpasc.cfg"));
        GravaConfigTxt(saida, lida);
        ConfigTxtUsuario relida;
        if (!Rele([&] { relida = LeConfigTxt(saida); }))
            return;
        ConfigTxtUsuario denovo;
        GravaConfigTxt(saida, relida);
        if (!Rele([&] { denovo = LeConfigTxt(saida); }))
            return;
        if (denovo.ordens != relida.ordens || denovo.cabecalho != relida.cabecalho || denovo.outro != relida.outro
            || denovo.separador != relida.separador)
            RegistraFalha(CategoriaFalha::Alterado, QStringLiteral("configuração relida diferente"));
    });
}
