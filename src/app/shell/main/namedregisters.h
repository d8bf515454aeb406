#pragma once
#include <QString>

class QWidget;

// The registers the main window opens by item name (the program context's
// ShowNamedRegister): "miregFilter" the saved filters ("Filtrid") and "miregNimekirjad" the
// static lists ("Nimekirjad") over every filter category, "miregGrSum" the calculated
// variables ("Graafiku summad"); modal. Another name raises the "waits on" error of its
// register.
namespace qor {

void ShowNamedRegisterWindow(QWidget* parent, const QString& itemName);

}  // namespace qor
