#!/usr/bin/env python3
"""Builds the default templates of the two property spreadsheets (run from anywhere; needs
LibreOffice for the workbook):

- data/Modelos/Modelo-Planilha_de_Dados_Cartograficos.xls: our cartographic data workbook, every
  "$" token in its cell, the vertex row as the last row of the table; written as a flat
  OpenDocument file here and converted by LibreOffice (also to the .xlsx fixture of the tests);
- data/Modelos/Modelo-Planilha_SIGEF.ods: the agency's SIGEF template of the test samples with the
  "$" tokens typed into the cells they belong in (the agency's file holds none).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile
from xml.sax.saxutils import escape

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODELOS = os.path.join(RAIZ, "data", "Modelos")
FIXTURES = os.path.join(RAIZ, "tests", "fixtures", "planilhas")
SIGEF = os.path.join(RAIZ, "tests", "fixtures", "amostras", "sigef", "sigef_planilha_modelo_1.4_rc5.ods")

CABECALHO = [
    ("Denominação do imóvel:", "$denominacao"),
    ("Proprietário(s):", "$proprietario"),
    ("CPF/CNPJ:", "$cpf_cnpj"),
    ("$documento", "$matricula"),
    ("Código do imóvel (SNCR/INCRA):", "$cod_sncr_imovel"),
    ("Cartório (CNS):", "$cartorio"),
    ("Circunscrição:", "$circunscricao"),
    ("Município/UF:", "$municipio"),
    ("Área (ha):", "$areaha"),
    ("Sistema geodésico de referência:", "$datum"),
]
COLUNAS = [
    ("Seq.", "$sequencia", "1.2cm"),
    ("Vértice", "$vertice", "2.6cm"),
    ("Longitude", "$longitude", "3.4cm"),
    ("Sigma Long. (m)", "$sigma_long", "2.2cm"),
    ("Latitude", "$latitude", "3.4cm"),
    ("Sigma Lat. (m)", "$sigma_lat", "2.2cm"),
    ("Altitude (m)", "$altitude", "2.2cm"),
    ("Sigma Alt. (m)", "$sigma_alt", "2.2cm"),
    ("Método de posicionamento", "$metodo", "2.6cm"),
    ("Tipo de limite", "$limite", "2.0cm"),
    ("Código SNCR do confrontante", "$sncr_conf", "3.4cm"),
    ("Confrontante", "$confrontante", "6.0cm"),
    ("Arquivo RINEX", "$rinex", "3.4cm"),
    ("Margem", "$margem", "2.0cm"),
    ("Montante/Jusante", "$mon_jus", "2.4cm"),
]


def celula(texto, estilo, span=1):
    extra = f' table:number-columns-spanned="{span}"' if span > 1 else ""
    cobertas = "<table:covered-table-cell/>" * (span - 1)
    if not texto:
        return f'<table:table-cell table:style-name="{estilo}"{extra}/>' + cobertas
    return (f'<table:table-cell table:style-name="{estilo}" office:value-type="string"{extra}>'
            f"<text:p>{escape(texto)}</text:p></table:table-cell>" + cobertas)


def linha(celulas, altura="ro1"):
    return f'<table:table-row table:style-name="{altura}">' + "".join(celulas) + "</table:table-row>"


def fods():
    n = len(COLUNAS)
    linhas = [linha([celula("PLANILHA DE DADOS CARTOGRÁFICOS", "titulo", n)], "ro2"), linha([celula("", "Default")])]
    for rotulo, token in CABECALHO:
        linhas.append(linha([celula(rotulo, "rotulo", 3), celula(token, "valor", n - 3)]))
    linhas.append(linha([celula("", "Default")]))
    linhas.append(linha([celula(c[0], "cabecalho") for c in COLUNAS], "ro3"))
    linhas.append(linha([celula(c[1], "dado") for c in COLUNAS]))
    colunas = "".join(
        f'<table:table-column table:style-name="co{i}" table:default-cell-style-name="Default"/>'
        for i in range(n))
    estilos_colunas = "".join(
        f'<style:style style:name="co{i}" style:family="table-column">'
        f'<style:table-column-properties style:column-width="{c[2]}"/></style:style>'
        for i, c in enumerate(COLUNAS))
    borda = 'fo:border="0.06pt solid #000000"'
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:styles>
 <style:style style:name="Default" style:family="table-cell">
  <style:text-properties style:font-name="Arial" fo:font-size="10pt"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 {estilos_colunas}
 <style:style style:name="ro1" style:family="table-row"><style:table-row-properties style:row-height="0.5cm"/></style:style>
 <style:style style:name="ro2" style:family="table-row"><style:table-row-properties style:row-height="0.8cm"/></style:style>
 <style:style style:name="ro3" style:family="table-row"><style:table-row-properties style:row-height="1.1cm"/></style:style>
 <style:style style:name="titulo" style:family="table-cell" style:parent-style-name="Default">
  <style:table-cell-properties style:vertical-align="middle"/>
  <style:paragraph-properties fo:text-align="center"/>
  <style:text-properties fo:font-size="14pt" fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="rotulo" style:family="table-cell" style:parent-style-name="Default">
  <style:table-cell-properties fo:background-color="#dde8f3" {borda}/>
  <style:text-properties fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="valor" style:family="table-cell" style:parent-style-name="Default">
  <style:table-cell-properties {borda}/>
 </style:style>
 <style:style style:name="cabecalho" style:family="table-cell" style:parent-style-name="Default">
  <style:table-cell-properties fo:background-color="#dde8f3" fo:wrap-option="wrap" style:vertical-align="middle" {borda}/>
  <style:paragraph-properties fo:text-align="center"/>
  <style:text-properties fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="dado" style:family="table-cell" style:parent-style-name="Default">
  <style:table-cell-properties {borda}/>
  <style:paragraph-properties fo:text-align="center"/>
 </style:style>
</office:automatic-styles>
<office:body><office:spreadsheet>
<table:table table:name="Dados Cartográficos">{colunas}{"".join(linhas)}</table:table>
</office:spreadsheet></office:body></office:document>
"""


def converte(fonte, filtro, destino):
    with tempfile.TemporaryDirectory() as tmp:
        perfil = "file://" + os.path.join(tmp, "perfil")
        subprocess.run(["soffice", f"-env:UserInstallation={perfil}", "--headless", "--convert-to", filtro,
                        "--outdir", tmp, fonte], check=True, stdout=subprocess.DEVNULL)
        gerado = os.path.join(tmp, os.path.splitext(os.path.basename(fonte))[0] + "." + filtro.split(":")[0])
        shutil.copyfile(gerado, destino)


# The agency's cells (sheet "identificacao") and the token typed into each.
CELULAS_SIGEF = [
    ('<table:table-cell table:style-name="ce14" office:value-type="string" calcext:value-type="string">'
     "<text:p>Particular</text:p>", "$tiponaturezaservico"),  # B2, natureza do serviço
    ('<table:table-cell table:style-name="ce15" office:value-type="string" calcext:value-type="string">'
     "<text:p>Física</text:p>", "$tipopessoa"),  # B5
    ('<table:table-cell table:style-name="ce17" office:value-type="string" calcext:value-type="string">'
     '<text:p><text:s text:c="3"/>. <text:s text:c="2"/>. <text:s text:c="2"/>- <text:s/></text:p>',
     "$cpfproprietario"),  # B7
    ('<table:table-cell table:style-name="ce19" office:value-type="string" calcext:value-type="string">'
     "<text:p>Minha Área</text:p>", "$denominacaoimovel"),  # B10
]
NOME_VAZIO = '<table:table-cell table:style-name="ce16"/>'  # B6, nome do detentor
# The CPF field drawn over B7 is not linked to the cell (the agency's macros copy it): its value
# takes the token too, or the filled CPF would show as the empty mask.
CAMPO_CPF = ('form:name="fieldCPF"', 'form:current-value="   .   .   -  "')


def modelo_sigef(destino):
    with zipfile.ZipFile(SIGEF) as z:
        membros = [(i, z.read(i)) for i in z.infolist()]
    conteudo = next(d for i, d in membros if i.filename == "content.xml").decode("utf-8")
    inicio = conteudo.index('<table:table table:name="identificacao"')
    fim = conteudo.index("</table:table>", inicio)
    tabela = conteudo[inicio:fim]
    for antigo, token in CELULAS_SIGEF:
        assert tabela.count(antigo) == 1, antigo
        abre = antigo[: antigo.index("<text:p>")]
        tabela = tabela.replace(antigo, abre + f"<text:p>{token}</text:p>")
    assert tabela.count(NOME_VAZIO) == 1
    tabela = tabela.replace(NOME_VAZIO, '<table:table-cell table:style-name="ce16" office:value-type="string" '
                            'calcext:value-type="string"><text:p>$nomeproprietario</text:p></table:table-cell>')
    campo = tabela.index(CAMPO_CPF[0])
    campo_fim = tabela.index(">", campo)
    assert tabela.count(CAMPO_CPF[1], campo, campo_fim) == 1
    tabela = (tabela[:campo] + tabela[campo:campo_fim].replace(CAMPO_CPF[1], 'form:current-value="$cpfproprietario"')
              + tabela[campo_fim:])
    conteudo = conteudo[:inicio] + tabela + conteudo[fim:]
    with zipfile.ZipFile(destino, "w") as z:
        for info, dados in membros:
            if info.filename == "content.xml":
                dados = conteudo.encode("utf-8")
            metodo = zipfile.ZIP_STORED if info.filename == "mimetype" or info.is_dir() else zipfile.ZIP_DEFLATED
            novo = zipfile.ZipInfo(info.filename, info.date_time)
            novo.compress_type = metodo
            z.writestr(novo, dados)


def main():
    os.makedirs(MODELOS, exist_ok=True)
    os.makedirs(FIXTURES, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        fonte = os.path.join(tmp, "Modelo-Planilha_de_Dados_Cartograficos.fods")
        with open(fonte, "w", encoding="utf-8") as f:
            f.write(fods())
        converte(fonte, "xls:MS Excel 97", os.path.join(MODELOS, "Modelo-Planilha_de_Dados_Cartograficos.xls"))
        converte(fonte, "xlsx:Calc MS Excel 2007 XML", os.path.join(FIXTURES, "modelo_dados_cartograficos.xlsx"))
    modelo_sigef(os.path.join(MODELOS, "Modelo-Planilha_SIGEF.ods"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
