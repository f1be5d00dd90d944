/*
 * Declares TaLog, the dialog showing the update history text.
 */
#pragma once
// The update-history window.
#include <QDialog>

class QTextBrowser;

class TaLog : public QDialog
{
    Q_OBJECT
public:
    explicit TaLog(QWidget* pai = nullptr);

    QTextBrowser* texto = nullptr;
};
