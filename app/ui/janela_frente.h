#pragma once
class QWidget;

// Brings a top-level window to the front, restoring it first when minimised; true when it is
// the active window afterwards.
bool TrazJanelaFrente(QWidget* janela);
