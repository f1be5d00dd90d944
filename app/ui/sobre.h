#pragma once
// The about box: version and available memory.
#include <QDialog>

class QLabel;

class TfrmSobre : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget* pai = nullptr);

    QLabel* lbVersao = nullptr;
    QLabel* lbMemoria = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};
