#pragma once
// The small window shown while the lists of the survey-office program load.
#include <QWidget>

class TfrmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* pai = nullptr);
};
