#pragma once
#include "shell/lists/baselistdlg.h"

// The object picker "Palun vali...": one object of a list, an optional disabled object (with
// everything below it) that cannot be chosen, a first search text or a preselected object.
// OK answers the chosen object: the focused one, which Enter in a filter search confirms at
// once, read first as the database holds it now (one another user deleted meanwhile leaves
// the list with the message why, and the dialog stays open); Esc in the search clears the
// filter and keeps the dialog open.
namespace qor {

class TFDlgSelectBOWnd : public TFBaseListDlgWnd {
  Q_OBJECT
 public:
  // `classId` the class of the objects shown: the settings key is "TFDlgSelectBOWnd_<id>"
  // (the size is kept per class). `setupKeyBase` lets descendants keep their own key.
  explicit TFDlgSelectBOWnd(int classId, QWidget* parent = nullptr,
                            const QString& setupKeyBase = QStringLiteral("TFDlgSelectBOWnd"));

  // Shows the dialog modally, `searchText` its first search (the keys typed into the field
  // that opens it come as keys: TChooserKeys, shell/kit/keyhandoff.h); true with the chosen
  // object in `bo` on OK, else false and nullptr.
  bool Execute(const QString& searchText, const vix::opf::IBaseBO& disabled, vix::opf::IBaseBO& bo,
               const vix::opf::IBaseBO& preselected);

  // The node the user last focused or confirmed; invalid after Esc until the focus moves.
  QModelIndex ChosenNode() const;
  // OK's state: a chosen node that is not disabled (also on a short timer, as the actions'
  // update).
  void UpdateOK();
  void ClearSearchFilter(bool accepted) override;
  bool SearchKeyDown(TFIncrementalSearchWnd& popup, int key) override;

 protected:
  void AfterFirstShow() override;
  void LoadSettings(const vix::lib::ISetupStore& store) override;
  void SaveSettings(vix::lib::ISetupStore& store) override;
  void ActOKExecute() override;
  bool chosenDisabled() const;

  QString searchText_;
  vix::opf::IBaseBO disabled_;
  vix::opf::IBaseBO preselected_;
  vix::opf::IBaseBO answer_;
  bool escaped_ = false;                       // Esc or Cancel in the search: nothing chosen
  QMetaObject::Connection currentConnection_;  // the list's current-row signal
};

}  // namespace qor
