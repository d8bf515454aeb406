#pragma once
#include <QStringList>

#include "shell/base/basedlg.h"
#include "shell/pickers/comndatadlg.h"

class QTreeWidget;

// The set member chooser "Palun vali...": a check box per member of a set type of up to 256
// members, checked when the member is in the set; hidden members are not shown but keep
// their state unless "Vali kõik" or "Tühista kõik" changes every member. OK (enabled when
// empty sets are allowed or a member is checked) writes the checked members into the set.
namespace qor {

// The highest member a set of the choosers holds.
inline constexpr int HighestSetMember = 255;

// The list of the set choosers in `panel`: a check-box node per member of `members` in
// ascending order (up to HighestSetMember), captioned by `captions[value]` (missing: the
// value), checked when in `checked`; the member's value in Qt::UserRole; the first focused.
QTreeWidget* NewSetMemberList(QWidget* panel, const TSetBits& members, const TSetBits& checked,
                              const QStringList& captions);

class TFDlgSelectSetItemsWnd : public TFBaseDlg2BtnWnd {
  Q_OBJECT
 public:
  // Members 0..highest (at most 255), captioned by `captions[value]` (missing: the value).
  TFDlgSelectSetItemsWnd(const TSetBits& set, bool allowEmpty, const TSetBits& hidden, const QStringList& captions,
                         int highest, QWidget* parent = nullptr);

  QTreeWidget* VTList = nullptr;
  QAction* ActCheckAll = nullptr;
  QAction* ActUncheckAll = nullptr;

  // The set with the checked members added and the unchecked ones removed.
  TSetBits Result() const;
  void UpdateOK();

 protected:
  void ActOKExecute() override;

 private:
  void setAll(bool checked);

  TSetBits set_;
  bool allowEmpty_;
};

}  // namespace qor
