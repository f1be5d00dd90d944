/*
 * Gives QDateEdit an empty state. The minimum date stands for "no date" and shows as a blank, and
 * texto and defineTexto convert between that state and an empty string.
 */
#include "registros/ui/data_opcional.h"

#include <QKeyEvent>

namespace
{
// The minimum date stands for "no date" and shows as a blank.
const QDate kSemData(1900, 1, 1);
} // namespace

DataOpcional::DataOpcional(QWidget* pai)
    : QDateEdit(pai)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(kSemData);
    // QDateEdit shows the special value text whenever the date equals the minimum, so the sentinel
    // reads as a blank.
    setSpecialValueText(QStringLiteral(" "));
    limpa();
}

bool DataOpcional::vazia() const
{
    return date() == kSemData;
}

void DataOpcional::limpa()
{
    setDate(kSemData);
}

QString DataOpcional::texto() const
{
    return vazia() ? QString() : date().toString(QStringLiteral("dd/MM/yyyy"));
}

void DataOpcional::defineTexto(const QString& texto)
{
    QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(texto.trimmed(), QStringLiteral("MM/dd/yyyy"));
    // A text that names the sentinel date itself also ends up empty.
    if (d.isValid() && d > kSemData)
        setDate(d);
    else
        limpa();
}

void DataOpcional::keyPressEvent(QKeyEvent* e)
{
    // Delete or Backspace on the whole field empties it.
    if ((e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) && e->modifiers() == Qt::ControlModifier) {
        limpa();
        return;
    }
    // Stepping from an empty field would start at the sentinel, so the first arrow press jumps to
    // today instead.
    if (vazia() && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        setDate(QDate::currentDate());
        return;
    }
    QDateEdit::keyPressEvent(e);
}
