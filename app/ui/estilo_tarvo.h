#pragma once
// The program's style: the platform's own, except that the icons Qt's tool and menu bars make
// for their overflow buttons (hidden until the bar is too narrow) are read when first painted,
// not while the main window is built.

// Installs it on the application (made already); call before the first window is made.
void InstalaEstiloTarvo();
