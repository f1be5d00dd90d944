#pragma once
// The wait for the .xls reading program as the window shows it: after a moment a busy gauge with
// "Cancelar"; the window keeps painting meanwhile.
class QWidget;

// Installs the wait for every .xls read from now on; `janela` parents the gauge.
void InstalaEsperaPlanilha(QWidget* janela);
