#pragma once
// A date edit that can also be empty; its text is "dd/mm/yyyy" or empty.
#include <QDateEdit>

class DataOpcional : public QDateEdit
{
    Q_OBJECT
public:
    explicit DataOpcional(QWidget* pai = nullptr);
    bool vazia() const;
    void limpa();
    // "dd/mm/yyyy", or empty.
    QString texto() const;
    // Takes "dd/mm/yyyy" (or "mm/dd/yyyy" when the first reading fails); anything else empties it.
    void defineTexto(const QString& texto);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
