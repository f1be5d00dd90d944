#pragma once
// XML read forward in pieces (a zip member inflated as it is read), with only the text being read
// and one mark held at a time: the scans of a sheet and of the shared strings sit on it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class FluxoXml
{
public:
    // Fills up to `maximo` bytes at `destino`; 0 at the end.
    using Fonte = std::function<size_t(char* destino, size_t maximo)>;
    enum Item {
        Fim, // the bytes ended (text after the last mark is not read)
        Texto, // a '<' reached: the text before it was given
        Marca, // a mark read (marca())
        Falha // problema() says why; nothing more is read
    };
    enum Problema { Nenhum, ReferenciaInvalida, ComentarioSemFim, CdataSemFim, MarcaSemFim };

    // Text kept past `limiteTexto` bytes is cut to one byte over it: the caller still sees that it
    // passed, and a huge text does not take memory.
    FluxoXml(Fonte fonte, size_t limiteTexto);

    // The next item. The characters up to the next '<' are appended to `*texto` when given
    // (entities decoded; a CDATA section as it is), then Texto; at a '<' the mark is read: Marca,
    // or nothing for a comment, a CDATA section, a declaration or a processing instruction.
    Item proximo(std::string* texto);
    // The mark read, between '<' and '>'; valid until the next call.
    std::string_view marca() const { return m_marca; }
    Problema problema() const { return m_problema; }

private:
    enum Estado { EmTexto, NoMenor, EmComentario, EmCdata };
    bool carrega();
    void guarda(std::string* texto, std::string_view bytes, bool decodifica);
    Item falha(Problema p);

    Fonte m_fonte;
    size_t m_limite;
    std::string m_buffer; // the bytes read and not yet scanned: [m_inicio, m_buffer.size())
    size_t m_inicio = 0;
    bool m_acabou = false;
    Estado m_estado = EmTexto;
    bool m_referenciaInvalida = false; // in the text being read: told when it ends
    std::string_view m_marca;
    Problema m_problema = Nenhum;
};

// Character data with its entities decoded, appended to `destino`; false on an entity that is not
// one.
bool DecodificaTextoXml(std::string_view t, std::string& destino);
