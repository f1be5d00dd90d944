/*
 * Member access and part addition for a DOCX package. Members are looked up by name in archive
 * order and inflated from the read archive on first use. defineMembro replaces a member's bytes or
 * appends a new one. adicionaParte ties a new member to the main part: it gives it the next free
 * rId, rewrites the main part's relationships member from the whole list, and adds an Override to
 * [Content_Types].xml.
 */
#include "platform/richtext/pacote_docx.h"

#include "platform/richtext/ooxml_formato.h"

#include <algorithm>
#include <sstream>

QString PacoteDocx::parteRelacoes() const
{
    // word/document.xml gives word/_rels/document.xml.rels. A name with no slash gets _rels/ at
    // its front.
    const int barra = parteDocumento.lastIndexOf('/');
    return parteDocumento.left(barra + 1) + QStringLiteral("_rels/") + parteDocumento.mid(barra + 1)
        + QStringLiteral(".rels");
}

const QByteArray* PacoteDocx::membro(const QString& nome) const
{
    // The first member with the name wins, and it is inflated only when asked for here.
    for (const auto& m : membros)
        if (m.nome == nome)
            return &lido.infla(m);
    return nullptr;
}

QByteArray* PacoteDocx::membro(const QString& nome)
{
    return const_cast<QByteArray*>(std::as_const(*this).membro(nome));
}

void PacoteDocx::defineMembro(const QString& nome, const QByteArray& dados)
{
    for (auto& m : membros)
        if (m.nome == nome) {
            m.define(dados);
            return;
        }
    // A name not yet present is appended after every existing member.
    membros.push_back({nome, dados, -1});
}

bool PacoteDocx::tem(const QString& nome) const
{
    return std::any_of(membros.begin(), membros.end(), [&](const MembroZip& m) { return m.nome == nome; });
}

QByteArray XmlRelacoes(const std::vector<RelacaoDocx>& relacoes)
{
    QString s
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    for (const auto& r : relacoes) {
        s += QStringLiteral("<Relationship Id=\"%1\" Type=\"%2\" Target=\"%3\"%4/>")
                 .arg(EscapaXml(r.id), EscapaXml(r.tipo), EscapaXml(r.alvo),
                     r.externa ? QStringLiteral(" TargetMode=\"External\"") : QString());
    }
    return (s + QStringLiteral("</Relationships>")).toUtf8();
}

QString PacoteDocx::adicionaParte(
    const QString& nome, const QByteArray& dados, const QString& tipoRelacao, const QString& tipoConteudo)
{
    defineMembro(nome, dados);
    // The new id is one past the highest number among rIdN ids: with rId1, rId7 and rId3 present
    // it is rId8. Ids not starting with rId are ignored.
    int proximo = 1;
    for (const auto& r : relacoes)
        if (r.id.startsWith(QLatin1String("rId")))
            proximo = std::max(proximo, r.id.mid(3).toInt() + 1);
    const QString pasta = parteDocumento.left(parteDocumento.lastIndexOf('/') + 1);
    RelacaoDocx r {QStringLiteral("rId%1").arg(proximo), tipoRelacao,
        nome.startsWith(pasta) ? nome.mid(pasta.size()) : '/' + nome, false};
    relacoes.push_back(r);
    chaveRelacao.insert(r.id, QStringLiteral("parte|") + tipoRelacao + '|' + nome);
    defineMembro(parteRelacoes(), XmlRelacoes(relacoes));
    // Content types are updated only when that member exists and parses; otherwise the part is
    // added with no Override.
    if (QByteArray* tipos = membro(QStringLiteral("[Content_Types].xml"))) {
        pugi::xml_document d;
        if (d.load_buffer(tipos->constData(), tipos->size())) {
            auto o = d.child("Types").append_child("Override");
            o.append_attribute("PartName") = ('/' + nome).toUtf8().constData();
            o.append_attribute("ContentType") = tipoConteudo.toUtf8().constData();
            std::ostringstream s;
            d.save(s, "", pugi::format_raw);
            *tipos = QByteArray::fromStdString(s.str());
        }
    }
    return r.id;
}
