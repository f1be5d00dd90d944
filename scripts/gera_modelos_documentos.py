#!/usr/bin/python3
"""Writes the default document templates of data/Modelos: one DOCX per generated document, A4,
Arial, a header with a logo slot and a page-number footer, with every placeholder its generator
fills. Run from the repository's root: /usr/bin/python3 scripts/gera_modelos_documentos.py"""
import os
import zipfile
from xml.sax.saxutils import escape

W = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" ' \
    'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'


def run(texto, negrito=False, tamanho=None):
    rpr = ''
    if negrito or tamanho:
        rpr = '<w:rPr>' + ('<w:b/>' if negrito else '') + \
            (f'<w:sz w:val="{tamanho}"/><w:szCs w:val="{tamanho}"/>' if tamanho else '') + '</w:rPr>'
    return f'<w:r>{rpr}<w:t xml:space="preserve">{escape(texto)}</w:t></w:r>'


def par(texto='', negrito=False, alinhamento='both', tamanho=None, antes=0, depois=120):
    ppr = f'<w:pPr><w:spacing w:before="{antes}" w:after="{depois}"/><w:jc w:val="{alinhamento}"/></w:pPr>'
    return f'<w:p>{ppr}{run(texto, negrito, tamanho) if texto else ""}</w:p>'


def titulo(texto):
    return par(texto, negrito=True, alinhamento='center', tamanho=28, depois=240)


def tabela(cabecalho, linha, larguras, tamanho=16):
    grade = ''.join(f'<w:gridCol w:w="{l}"/>' for l in larguras)
    bordas = ''.join(f'<w:{b} w:val="single" w:sz="4" w:space="0" w:color="000000"/>'
                     for b in ('top', 'left', 'bottom', 'right', 'insideH', 'insideV'))

    def celula(texto, largura, negrito):
        return (f'<w:tc><w:tcPr><w:tcW w:w="{largura}" w:type="dxa"/></w:tcPr>'
                + par(texto, negrito, 'center', tamanho, 0, 0) + '</w:tc>')

    def tr(celulas, negrito, cabeca):
        pr = '<w:trPr><w:cantSplit/>' + ('<w:tblHeader/>' if cabeca else '') + '</w:trPr>'
        return '<w:tr>' + pr + ''.join(celula(t, l, negrito) for t, l in zip(celulas, larguras)) + '</w:tr>'

    return (f'<w:tbl><w:tblPr><w:tblW w:w="{sum(larguras)}" w:type="dxa"/><w:jc w:val="center"/>'
            f'<w:tblBorders>{bordas}</w:tblBorders></w:tblPr><w:tblGrid>{grade}</w:tblGrid>'
            + tr(cabecalho, True, True) + tr(linha, False, False) + '</w:tbl>')


CABECALHO = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:hdr {W}>'
             + '<w:tbl><w:tblPr><w:tblW w:w="9000" w:type="dxa"/><w:tblBorders>'
             + '<w:bottom w:val="single" w:sz="6" w:space="0" w:color="000000"/></w:tblBorders></w:tblPr>'
             + '<w:tblGrid><w:gridCol w:w="2000"/><w:gridCol w:w="7000"/></w:tblGrid><w:tr>'
             + '<w:tc><w:tcPr><w:tcW w:w="2000" w:type="dxa"/><w:tcBorders>'
             + ''.join(f'<w:{b} w:val="dashed" w:sz="4" w:space="0" w:color="808080"/>'
                       for b in ('top', 'left', 'bottom', 'right'))
             + '</w:tcBorders><w:vAlign w:val="center"/></w:tcPr>'
             + par('[logotipo]', False, 'center', 16, 240, 240) + '</w:tc>'
             + '<w:tc><w:tcPr><w:tcW w:w="7000" w:type="dxa"/><w:vAlign w:val="center"/></w:tcPr>'
             + par('Georreferenciamento de Imóvel Rural', True, 'right', 20, 0, 0) + '</w:tc>'
             + '</w:tr></w:tbl>' + par('', depois=0) + '</w:hdr>')

RODAPE = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:ftr {W}>'
          + '<w:p><w:pPr><w:jc w:val="center"/></w:pPr>' + run('Página ', tamanho=16)
          + '<w:fldSimple w:instr=" PAGE "><w:r><w:rPr><w:sz w:val="16"/></w:rPr><w:t>1</w:t></w:r></w:fldSimple>'
          + run(' de ', tamanho=16)
          + '<w:fldSimple w:instr=" NUMPAGES "><w:r><w:rPr><w:sz w:val="16"/></w:rPr><w:t>1</w:t></w:r></w:fldSimple>'
          + '</w:p></w:ftr>')

ESTILOS = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:styles {W}><w:docDefaults>'
           '<w:rPrDefault><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:eastAsia="Arial" w:cs="Arial"/>'
           '<w:sz w:val="22"/><w:szCs w:val="22"/><w:lang w:val="pt-BR"/></w:rPr></w:rPrDefault>'
           '<w:pPrDefault><w:pPr><w:spacing w:after="120" w:line="276" w:lineRule="auto"/></w:pPr></w:pPrDefault>'
           '</w:docDefaults><w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>'
           '</w:style></w:styles>')

TIPOS = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
         '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
         '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
         '<Default Extension="xml" ContentType="application/xml"/>'
         '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.'
         'wordprocessingml.document.main+xml"/>'
         '<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.'
         'wordprocessingml.styles+xml"/>'
         '<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.'
         'wordprocessingml.header+xml"/>'
         '<Override PartName="/word/footer1.xml" ContentType="application/vnd.openxmlformats-officedocument.'
         'wordprocessingml.footer+xml"/></Types>')

RELS = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
        'officeDocument" Target="word/document.xml"/></Relationships>')

RELS_DOC = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'styles" Target="styles.xml"/>'
            '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'header" Target="header1.xml"/>'
            '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'footer" Target="footer1.xml"/></Relationships>')


def documento(corpo):
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document {W}><w:body>{corpo}'
            '<w:sectPr><w:headerReference w:type="default" r:id="rId2"/>'
            '<w:footerReference w:type="default" r:id="rId3"/>'
            '<w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1418" w:right="1134" w:bottom="1134" '
            'w:left="1418" w:header="567" w:footer="567" w:gutter="0"/></w:sectPr></w:body></w:document>')


def grava(nome, corpo):
    caminho = os.path.join('data', 'Modelos', nome)
    # Fixed member times, so the files change only when their content does.
    with zipfile.ZipFile(caminho, 'w', zipfile.ZIP_DEFLATED) as z:
        for membro, dados in (('[Content_Types].xml', TIPOS), ('_rels/.rels', RELS),
                              ('word/_rels/document.xml.rels', RELS_DOC), ('word/document.xml', documento(corpo)),
                              ('word/styles.xml', ESTILOS), ('word/header1.xml', CABECALHO),
                              ('word/footer1.xml', RODAPE)):
            z.writestr(zipfile.ZipInfo(membro, (2026, 1, 1, 0, 0, 0)), dados.encode('utf-8'),
                       zipfile.ZIP_DEFLATED)


def assinaturas_proprietarios():
    return (par('{<}', depois=0) + par('_______________________________________', alinhamento='center', antes=480,
                                       depois=0)
            + par('{$titulo_proprietario}: {$proprietario_nome} – CPF {$proprietario_cpf}', alinhamento='center',
                  depois=0)
            + par('[$existeconjuge Cônjuge: {$conjuge_nome} – CPF {$conjuge_cpf}]', alinhamento='center')
            + par('{>}', depois=0))


def assinatura_profissional():
    return (par('_______________________________________', alinhamento='center', antes=480, depois=0)
            + par('{$profissional_nome}', alinhamento='center', depois=0)
            + par('{$profissional_profissao} – CREA {$profissional_crea}', alinhamento='center', depois=0)
            + par('Código de credenciamento: {$profissional_cod_tarvo}', alinhamento='center'))


QUALIFICACAO = ('{+}{$proprietario_nome}[$proprietario_empresa , representante legal de {$proprietario_empresa}, '
                'CNPJ {$proprietario_cnpj}][$proprietario_espolio , inventariante do espólio de '
                '{$proprietario_espolio}][$proprietario_rg_completo , RG {$proprietario_rg_completo}]'
                '[$proprietario_cpf , CPF {$proprietario_cpf}][$existeconjuge e seu cônjuge {$conjuge_nome}'
                '[$conjuge_rg_completo , RG {$conjuge_rg_completo}][$conjuge_cpf , CPF {$conjuge_cpf}]]'
                '[$+props ; ]{-}')


def memorial():
    # The sides flow in the paragraph of the first vertex, one copy of the block per side.
    lado = ('{[} [$texto_inicio Deste, segue][$divisa_confrontante  {$divisa_confrontante}]'
            '[$tem_confrontante , confrontando com[$confrontante_imovel  {$confrontante_imovel}, de]'
            '[$confrontante_nome  {$confrontante_nome}][$confrontante_matricula , {$confrontante_documento} '
            '{$confrontante_matricula}][$codtarvo_confrontante , código {$codtarvo_confrontante}]]'
            '[$textoazdist , com azimute e distância de ][$azdist {$azdist}]'
            '[$azimute , com azimute de {$azimute} e distância de {$distancia} m], até o vértice {$vante}'
            '[$norte_utm_vante , de coordenadas N {$norte_utm_vante} m e E {$este_utm_vante} m]'
            '[$situacao_vante , {$situacao_vante}];')
    corpo = (titulo('MEMORIAL DESCRITIVO')
             + par('Imóvel: {$imovel}', negrito=True, depois=0)
             + par('{+}[$props {$props}: ]{$proprietario}', depois=0)
             + par('{-}Comarca: {$comarca} – Circunscrição: {$circunscrição}', depois=0)
             + par('Município: {$municipio} – UF: {$estado}', depois=0)
             + par('{$documento}: {$documento_numero} – Código SNCR: {$cod_sncr}', depois=0)
             + par('Área descrita: {$nome_area}', depois=0)
             + par('Área: {$areaha} ha ({$aream2} m²) – Perímetro: {$perimetro} m')
             + par('Responsável técnico: {$profissional_nome}, {$profissional_profissao}, CREA {$profissional_crea}, '
                   'código de credenciamento {$profissional_cod_tarvo}, ART {$processo_art} – {$regional_tarvo}')
             + par('DESCRIÇÃO', negrito=True, alinhamento='center', antes=240)
             + par('Inicia-se a descrição deste perímetro no vértice {$estacao1}, de coordenadas N {$utmn1} m e '
                   'E {$utme1} m[$situacao1 , {$situacao1}][$divisa_confrontante1 , seguindo '
                   '{$divisa_confrontante1}];' + lado + '{]} Fecha-se assim o perímetro no vértice inicial da descrição.')
             + par('[$tem_area_descontada{$areas_descontadas}área total d{$nome_area}, de {$areaha} ha.]')
             + par('Todas as coordenadas aqui descritas estão georreferenciadas ao Sistema Geodésico Brasileiro e '
                   'encontram-se representadas no Sistema UTM, referenciadas ao Meridiano Central '
                   '{$meridiano_central} WGr. Todos os azimutes e distâncias, área e perímetro foram calculados no '
                   'plano de projeção UTM.[$tem_dados_base As coordenadas foram determinadas a partir da base '
                   '{$nome_base_apoio}, de coordenadas N {$norte_utm_base} m e E {$este_utm_base} m.]')
             + par('{$local}/{$estado}, {$dia} de {$mes} de {$ano} ({$data}).', alinhamento='right', antes=240)
             + assinaturas_proprietarios() + assinatura_profissional())
    grava('Modelo-Memorial_descritivo_tarvo.docx', corpo)


def planilha():
    corpo = (titulo('PLANILHA DE CÁLCULO DE ÁREA')
             + par('Imóvel: {$imovel}', negrito=True, depois=0)
             + par('{$documento}: {$matricula}', depois=0)
             + par('Município: {$municipio} – UF: {$estado}', depois=0)
             + par('Datum: {$datum} – Meridiano Central: {$meridiano_central}', depois=0)
             + par('Perímetro: {$perimetro} m – Área: {$areaha} ha ({$aream2} m²)')
             + tabela(['Estação', 'Vante', 'Azimute', 'Distância (m)', 'Fator de escala', 'Norte (m)', 'Este (m)',
                       'Latitude', 'Longitude'],
                      ['{[}{$estacao}', '{$vante}', '{$azimute}', '{$distancia}', '{$fator_escala}', '{$norte}',
                       '{$este}', '{$latitude}', '{$longitude}{]}'],
                      [820, 800, 930, 880, 980, 1080, 980, 1480, 1480], 14))
    grava('Modelo-Planilha_calculo_area.docx', corpo)


def declaracao_conjunta():
    corpo = (titulo('DECLARAÇÃO DE RESPEITO DE LIMITES')
             + par(QUALIFICACAO + '[$1prop , proprietário][$+1prop , proprietários] do imóvel rural denominado '
                   '{$imovel}, registrado sob {$documento} {$matricula}, código SNCR {$cod_sncr}, declara[$+1prop m], para os fins da '
                   'certificação do georreferenciamento, que os limites do imóvel foram levantados e materializados '
                   'em campo pelo profissional {$profissional_nome}, CREA {$profissional_crea}, código de '
                   'credenciamento {$profissional_cod_tarvo}, e que [$1prop o declarante respeita][$+1prop os '
                   'declarantes respeitam] os limites comuns com os confrontantes abaixo relacionados, os quais, '
                   'assinando, declaram também respeitá-los.')
             + tabela(['Imóvel confrontante', 'Matrícula', 'Cartório', 'Proprietários', 'Assinatura'],
                      ['{$TB}{$conf_imovel}', '{$conf_matricula}', '{$conf_comarca}', '{$conf_nome}', ''],
                      [1900, 1100, 2000, 2200, 2100], 16)
             + par('{$local}, {$dia} de {$mes} de {$ano} ({$data}).', alinhamento='right', antes=240)
             + assinaturas_proprietarios() + assinatura_profissional())
    grava('Modelo-Declaração_Respeito_de_Limites.docx', corpo)


def declaracao_individual():
    confrontantes = ('{(}{$confrontante_nome}[$confrontante_empresa , representante legal de {$confrontante_empresa},'
                     ' CNPJ {$confrontante_cnpj}][$confrontante_espolio , inventariante do espólio de '
                     '{$confrontante_espolio}][$confrontante_rg_completo , RG {$confrontante_rg_completo}]'
                     '[$confrontante_cpf , CPF {$confrontante_cpf}][$existeconjugeconf e seu cônjuge '
                     '{$confrontante_conjuge_nome}[$confrontante_conjuge_rg_completo , RG '
                     '{$confrontante_conjuge_rg_completo}][$confrontante_conjuge_cpf , CPF '
                     '{$confrontante_conjuge_cpf}]][$+confs ; ]{)}')
    corpo = (titulo('DECLARAÇÃO DE RESPEITO DE LIMITES')
             + par('Título do imóvel – {$documento}: {$matricula}', negrito=True)
             + par(QUALIFICACAO + '[$1prop , proprietário][$+1prop , proprietários] do imóvel rural denominado '
                   '{$imovel}, registrado sob {$documento} {$matricula}, código SNCR {$cod_sncr}, e ' + confrontantes
                   + '[$1confprops , proprietário][$+1confprops , proprietários] do imóvel confrontante '
                   '{$conf_imovel}, {$conf_documento} {$conf_matricula}, código SNCR {$conf_cod_sncr}, declaram, '
                   'para os fins da certificação do georreferenciamento, que respeitam os limites comuns entre os '
                   'dois imóveis, levantados pelo profissional {$profissional_nome}, CREA {$profissional_crea}, '
                   'código de credenciamento {$profissional_cod_tarvo}, definidos pelos vértices abaixo.')
             + tabela(['Estação', 'Vante', 'Azimute', 'Distância (m)', 'Norte (m)', 'Este (m)'],
                      ['{$TB}{$estacao}', '{$vante}', '{$azimute}', '{$distancia}', '{$coord_n}', '{$coord_e}'],
                      [1300, 1300, 1500, 1500, 1800, 1800], 18)
             + par('Coordenadas no Sistema UTM, Meridiano Central {$meridiano_central}, datum {$datum}.', antes=120)
             + par('{$local}, {$dia} de {$mes} de {$ano} ({$data}).', alinhamento='right', antes=240)
             + assinaturas_proprietarios()
             + par('{$}', depois=0) + par('_______________________________________', alinhamento='center', antes=480,
                                         depois=0)
             + par('{$titulo_confrontante}: {$confrontante_nome} – CPF {$confrontante_cpf}', alinhamento='center',
                   depois=0)
             + par('[$existeconjugeconf Cônjuge: {$confrontante_conjuge_nome} – CPF {$confrontante_conjuge_cpf}]',
                   alinhamento='center')
             + par('{%}', depois=0) + assinatura_profissional())
    grava('Modelo-Declaração_Respeito_de_Limites_Individual.docx', corpo)


def equivalencia():
    corpo = (titulo('RELATÓRIO DE EQUIVALÊNCIA ENTRE PONTOS GPS E VÉRTICES')
             + par('Imóvel: {$imovel}', negrito=True, depois=0)
             + par('Proprietários: {$proprietario_nome}', depois=0)
             + par('Município: {$municipio} – UF: {$estado}', depois=0)
             + par('Meridiano Central: {$meridiano_central} – Datum: {$datum}')
             + tabela(['Vértice', 'Ponto GPS', 'Norte (m)', 'Este (m)', 'Altitude (m)', 'Latitude', 'Longitude'],
                      ['{$TB}{$vertice}', '{$pontogps}', '{$coord_n}', '{$coord_e}', '{$altitude}', '{$latitude}',
                       '{$longitude}'],
                      [1200, 1200, 1500, 1400, 1100, 1500, 1500], 16))
    grava('Modelo-Arquivo_Equivalencia_Pontos_GPS.docx', corpo)


def ficha(pares, larguras=(3000, 6300), tamanho=18):
    """A two-column table of bold captions and their values."""
    grade = ''.join(f'<w:gridCol w:w="{l}"/>' for l in larguras)
    bordas = ''.join(f'<w:{b} w:val="single" w:sz="4" w:space="0" w:color="000000"/>'
                     for b in ('top', 'left', 'bottom', 'right', 'insideH', 'insideV'))
    linhas = ''
    for rotulo, valor in pares:
        linhas += ('<w:tr><w:trPr><w:cantSplit/></w:trPr>'
                   f'<w:tc><w:tcPr><w:tcW w:w="{larguras[0]}" w:type="dxa"/></w:tcPr>'
                   + par(rotulo, True, 'left', tamanho, 0, 0) + '</w:tc>'
                   f'<w:tc><w:tcPr><w:tcW w:w="{larguras[1]}" w:type="dxa"/></w:tcPr>'
                   + par(valor, False, 'both', tamanho, 0, 0) + '</w:tc></w:tr>')
    return (f'<w:tbl><w:tblPr><w:tblW w:w="{sum(larguras)}" w:type="dxa"/><w:jc w:val="center"/>'
            f'<w:tblBorders>{bordas}</w:tblBorders></w:tblPr><w:tblGrid>{grade}</w:tblGrid>{linhas}</w:tbl>')


def monografia():
    corpo = (titulo('MONOGRAFIA DE VÉRTICE DE APOIO')
             + ficha([('Vértice', '{$vertice}'), ('Imóvel', '{$propriedade}'),
                      ('Município/UF', '{$municipio}/{$uf}'),
                      ('Responsável técnico', '{$responsavel_tecnico} – código {$codigo_credenciado}'),
                      ('Data das observações', '{$data_observacoes}'),
                      ('Latitude', '{$latitude}'), ('Longitude', '{$longitude}'),
                      ('Altitude elipsoidal', '{$altitude}'),
                      ('Coordenada Norte (UTM)', '{$coord_norte}'), ('Coordenada Este (UTM)', '{$coord_este}'),
                      ('Meridiano central', '{$meridiano_central}° W'),
                      # a "{$TB…}" row is left out when its values are missing
                      ('{$TBrms_lat}Precisão da latitude (m)', '{$rms_lat}'),
                      ('{$TBrms_long}Precisão da longitude (m)', '{$rms_long}'),
                      ('{$TBrms_alt}Precisão da altitude (m)', '{$rms_alt}'),
                      ('{$TBreceptor}Receptor', '{$marca} {$modelo}'),
                      ('{$TBnumero_serie}Número de série do receptor', '{$numero_serie}')])
             + par('Localização', negrito=True, antes=240, depois=0) + par('{$localizacao}')
             + par('Descrição e acesso', negrito=True, depois=0) + par('{$descricao}')
             + par('Estações de referência utilizadas', negrito=True, depois=0) + par('{$estacoes_utilizadas}')
             + tabela(['Fotografia', 'Croqui de localização'], ['{$fotografia}', '{$croqui}'], [4900, 4900], 18)
             + par('Observações: {$observacoes}', antes=240)
             + par('_______________________________________', alinhamento='center', antes=480, depois=0)
             + par('{$responsavel_tecnico}', alinhamento='center', depois=0)
             + par('{$profissao} – CREA {$crea} – código de credenciamento {$codigo_credenciado}',
                   alinhamento='center'))
    grava('Modelo-Monografia_de_vertice_retrato.docx', corpo)


def relatorio_tecnico():
    secao = lambda texto: par(texto, negrito=True, antes=240)
    corpo = (titulo('RELATÓRIO TÉCNICO')
             + par('{+}{$props}', negrito=True, depois=0) + par('{$proprietario_nome}', depois=0)
             + par('{-}', depois=0)
             + par('Imóvel: {$imovel_nome} – Município: {$imovel_municipio}/{$imovel_uf}', antes=240)
             + par('{$documento} {$imovel_matricula} – Comarca: {$imovel_comarca} – Código SNCR: {$imovel_sncr}')
             + par('Área: {$areaha} ha – Perímetro: {$perimetro} m – Área: {$aream2} m²')
             + par('Responsável técnico: {$profissional_nome}, {$profissional_profissao}, CREA '
                   '{$profissional_crea}, código de credenciamento {$profissional_cod_tarvo}, ART nº {$processo_art}.')
             + par('[$tem_tipo_processo Tipo de processo: {$tipo_processo}.]')
             + par('{$local}, {$dia} de {$mes} de {$ano}.', alinhamento='right')
             + secao('1. Datas dos levantamentos')
             + par('[$tem_datas_area Reconhecimento da área: {$data_inicio_area} a {$data_fim_area}.] '
                   '[$tem_datas_vertice Vértices de apoio: {$data_inicio_vertice} a {$data_fim_vertice}.] '
                   '[$tem_datas_perimetro Perímetro: {$data_inicio_perimetro} a {$data_fim_perimetro}.] '
                   '[$tem_datas_cartorio Pesquisa em cartório: {$data_inicio_cartorio} a {$data_fim_cartorio}.] '
                   '[$tem_datas_escritorio Escritório: {$data_inicio_escritorio} a {$data_fim_escritorio}.]')
             + secao('2. Roteiro de acesso') + par('{$roteiro_de_acesso}')
             + secao('3. Posicionamento')
             + par('[$ppp_sim1 Os vértices de apoio foram determinados pelo método de Posicionamento por Ponto '
                   'Preciso (PPP) do IBGE.][$ppp_nao1 Os vértices de apoio foram determinados a partir das '
                   'estações da Rede Brasileira de Monitoramento Contínuo (RBMC) relacionadas abaixo.]')
             + tabela(['{$TB1H}Estação', 'Identificação', 'Município/UF', 'Latitude', 'Longitude', 'Altitude'],
                      ['{$TB1}{$rbmc_cod}', '{$rbmc_ident}', '{$rmbc_municipio}', '{$rbmc_lat}', '{$rbmc_long}',
                       '{$rbmc_elev}'], [1100, 1300, 2000, 1700, 1700, 1100], 16)
             + par('[$ppp_sim2 Os relatórios do PPP seguem anexos às monografias.][$ppp_nao2 Os relatórios das '
                   'estações seguem em anexo.]', antes=120)
             + secao('4. Vértices de apoio do imóvel {$imovel_nome}')
             + tabela(['{$TB2H}Vértice', 'Latitude', 'Longitude', 'Altitude (m)', 'E (m)', 'N (m)', 'MC'],
                      ['{$TB2}{$apoio_ident}', '{$apoio_lat}', '{$apoio_long}', '{$apoio_elev}', '{$apoio_utme}',
                       '{$apoio_utmn}', '{$apoio_mc}'], [1200, 1600, 1600, 1100, 1300, 1400, 700], 16)
             + par('[$tem_datas_levantamento O levantamento dos vértices de apoio começou em {$data_inicio_vertice}, conduzido '
                   'pelo {$profissional_profissao}, e o do perímetro terminou em {$data_fim_perimetro}.]', antes=120)
             + secao('5. Acurácia')
             + par('[$tab_acuracia_sim Comparação com vértices certificados:]')
             + tabela(['{$TB3H}Vértice', 'N cert.', 'E cert.', 'Z cert.', 'Discrep.', 'N med.', 'E med.', 'Z med.', 'ΔN',
                       'ΔE', 'ΔZ'],
                      ['{$TB3}{$vertice_certificado}', '{$coord_n_certificado}', '{$coord_e_certificado}',
                       '{$coord_z_certificado}', '{$discrepancia}', '{$coord_n_medido}', '{$coord_e_medido}',
                       '{$coord_z_medido}', '{$diferenca_n}', '{$diferenca_e}', '{$diferenca_z}'],
                      [1000, 900, 900, 800, 800, 900, 900, 800, 700, 700, 700], 14)
             + par('[$software_gps Programa de processamento GNSS: {$software_gps}.]', antes=120)
             + secao('6. Vértices do perímetro')
             + par('Vértices tipo M: {$qt_v_m}; tipo P: {$qt_v_p}; tipo O: {$qt_v_o}; tipo V: {$qt_v_v}. '
                   'Monografias de vértices de apoio: {$qt_apoio}.')
             + secao('7. Equipamentos')
             + par('[$tem_relacao_equipto Equipamentos utilizados:]')
             + tabela(['{$TB4H}Tipo', 'Marca', 'Modelo', 'Nº de série', 'Programa', 'Especificações'],
                      ['{$TB4}{$equipto_tipo}', '{$equipto_marca}', '{$equipto_modelo}', '{$equipto_numeroserie}',
                       '{$equipto_software}', '{$equipto_especificacoes}'], [1300, 1300, 1300, 1400, 1500, 2100], 16)
             + par('_______________________________________', alinhamento='center', antes=480, depois=0)
             + par('{$profissional_nome}', alinhamento='center', depois=0)
             + par('{$profissional_profissao}', alinhamento='center', depois=0)
             + par('{$profissional_nome} – {$profissional_profissao} – código {$profissional_cod_tarvo} – ART '
                   '{$processo_art}', alinhamento='center')
             + secao('8. Monografias dos vértices de apoio')
             + par('{$monografia_vertice_apoio}')
             + secao('[$existe_anexos Anexos: relatórios das estações]')
             + tabela(['{$TB5H}Relatório da estação'], ['{$TB5}{$anexo}'], [9300], 16))
    grava('Modelo-Relatório_Técnico.docx', corpo)


def requerimento():
    corpo = (titulo('REQUERIMENTO PARA CERTIFICAÇÃO DE IMÓVEL RURAL')
             + par('Ao Senhor Superintendente Regional – {$regional_tarvo}', negrito=True, antes=240, depois=240)
             + par(QUALIFICACAO + '[$1prop , proprietário][$+1prop , proprietários] do imóvel rural denominado '
                   '{$imovel}, {$documento} {$matricula}, código SNCR {$cod_sncr}, [$1prop vem][$+1prop vêm], por intermédio do '
                   'profissional credenciado {$profissional_nome}, CREA {$profissional_crea}, código de '
                   'credenciamento {$profissional_cod_tarvo}, ART nº {$processo_art}, requerer a certificação do '
                   'georreferenciamento do referido imóvel, [$1prop declarando][$+1prop declarando] serem '
                   'verdadeiras as informações prestadas.')
             + par('Nestes termos, pede[$+1prop m] deferimento.')
             + par('{$local}, {$dia} de {$mes} de {$ano} ({$data}).', alinhamento='right', antes=240)
             + assinaturas_proprietarios()
             + par('Declaração do profissional', negrito=True, alinhamento='center', antes=480)
             + par('Eu, {$profissional_nome}, {$profissional_profissao}, CREA {$profissional_crea}, código de '
                   'credenciamento {$profissional_cod_tarvo}, declaro ser o responsável técnico pelos serviços de '
                   'georreferenciamento do imóvel. {$local}, {$dia} de {$mes} de {$ano} ({$data}).')
             + par('Endereço: {$profissional_endereco} – {$profissional_cidade}/{$profissional_estado} – CEP '
                   '{$profissional_cep}', depois=0)
             + par('RG: {$profissional_rg_completo} – CPF: {$profissional_cpf} – E-mail: {$profissional_email}',
                   depois=0)
             + par('Código de credenciamento: {$profissional_cod_tarvo} – ART: {$processo_art}')
             + par('_______________________________________', alinhamento='center', antes=480, depois=0)
             + par('Responsável técnico', alinhamento='center'))
    grava('Modelo-Requerimento_Certificação.docx', corpo)


if __name__ == '__main__':
    os.makedirs(os.path.join('data', 'Modelos'), exist_ok=True)
    memorial()
    planilha()
    declaracao_conjunta()
    declaracao_individual()
    equivalencia()
    requerimento()
    monografia()
    relatorio_tecnico()
