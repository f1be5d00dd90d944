#pragma once
// Binds the scalar tags of the project file to the main form's controls by walking the tag
// table: each tag's control is found by its name, and its kind says how the value is shown and
// read back. The grids that have a page are handed over here too.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class GradeTexto;
class ModeloProjeto;
class QWidget;

// Work done around the value of a tag while a project is applied to the form, by control name.
struct EfeitosLigacao {
    QHash<QString, std::function<void(const QString&)>> antes; // before the control takes the value
    QHash<QString, std::function<void(const QString&)>> depois; // after it
};

class LigacaoProjeto
{
public:
    // `raiz` holds every control (the main form and its pages).
    explicit LigacaoProjeto(QWidget* raiz);

    // The controls take the model's values; with `soPresentes` only the tags the file held.
    void aplica(const ModeloProjeto& modelo, bool soPresentes, const EfeitosLigacao& efeitos) const;
    // The same for the controls under `raiz` alone (a page built late).
    void aplicaEm(
        const QWidget* raiz, const ModeloProjeto& modelo, bool soPresentes, const EfeitosLigacao& efeitos) const;
    // The model takes the controls' values.
    void le(ModeloProjeto& modelo) const;
    // Names of the tags' controls the form does not have.
    QStringList semControle() const;

private:
    static QWidget* controle(const QWidget* raiz, const char* nome);
    QWidget* m_raiz;
};
