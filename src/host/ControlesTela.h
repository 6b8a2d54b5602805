#pragma once

class QWidget;

// Enables or disables the controls of a container, recursively; edits become read-only
// instead of disabled, so their text stays readable.
void HabilitaControles(QWidget *container, bool habilita);
