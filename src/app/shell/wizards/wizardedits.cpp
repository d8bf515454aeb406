/*
 * Makes the edit for an activity's duration from the common time edit setup.
 */
#include "shell/wizards/wizardedits.h"

#include <QLineEdit>

#include "shell/base/basewnd.h"
#include "shell/edits/timeedit.h"

namespace qor {

QLineEdit* NewKestusEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setAlignment(Qt::AlignCenter);
  TFBaseChildWnd::SetupTimeEdit(edit);
  // Minutes stay within 00 to 59: 125:30 fits, 1:75 does not.
  TTimeEditRules::Of(edit)->SetMask(QStringLiteral("\\d+:[0-5]\\d"));  // a duration may pass 39 hours
  return edit;
}

}  // namespace qor
