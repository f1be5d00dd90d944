#pragma once
// "Declinação Magnética": declination and annual change for a typed point and date.
#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class TfDecMag : public QDialog
{
    Q_OBJECT
public:
    // `arquivoCof`: the coefficient file for dates outside the built-in models.
    explicit TfDecMag(QWidget* parent = nullptr, const QString& arquivoCof = QString());

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Button1Click();
    // The latitude or longitude edit's angle in decimal degrees: a degree text or a packed value.
    static double grausDoCampo(const QLineEdit* campo);

    QString m_arquivoCof;
    QLineEdit* elat;
    QLineEdit* elong;
    QDateEdit* eData;
    QLabel* lbModelo;
    QLabel* lbDeclinacao;
    QLabel* lbVariacao;
    QPushButton* Button1;
    QPushButton* Button2;
};
