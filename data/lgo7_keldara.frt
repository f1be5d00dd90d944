# Keldara: layout of the .cst export (geooffice-server, generation 7).
# <tag> <first column> <width> <field>
J: 3 35 projeto
S: 3 20 sistema
S: 23 5 meridiano
P: 3 15 nome
P: 18 15 descricao
P: 33 15 codigo
P: 48 15 este
P: 63 15 norte
P: 78 15 ortometrica
P: 93 15 elipsoidal
P: 108 15 rms_este
P: 123 15 rms_norte
P: 138 15 rms_altitude
P: 153 15 metodo
P: 168 15 solucao
I: 3 100 imagem
B: 3 15 nome
B: 18 15 base
B: 33 15 tempo
B: 48 15 metodo
B: 63 15 solucao
B: 78 20 data
B: 98 15 linha_base
B: 113 5 satelites
