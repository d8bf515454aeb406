#pragma once
#include <QStringList>
#include <cstdint>
#include <vector>

#include "shell/base/basedlg.h"
#include "shell/pickers/comndatadlg.h"

class QTreeWidget;
class QTreeWidgetItem;

// The ordered set chooser "Palun vali...": a check box per candidate member; the members
// are answered in the order they were checked. It opens with the choice it is given checked
// in its order (the chain below), so that OK keeps it. Checking a node moves every other node of its
// level under it, so the checked nodes form a chain in the order checked with the unchecked
// ones below the last; unchecking a node moves its children to the end of its parent's
// children and unchecks them. OK is enabled when empty answers are allowed or a member is
// checked.
namespace qor {

class TFDlgSelectSetOrderedWnd : public TFBaseDlg2BtnWnd {
  Q_OBJECT
 public:
  // `candidates` bit n: member n is offered (members above 255 are not); `elementSize` the
  // answer array's element width in bytes; `checked` the choice it opens with, in its order
  // (members that are no candidates, or repeated, left out).
  TFDlgSelectSetOrderedWnd(const TSetBits& candidates, bool allowEmpty, const QStringList& captions, int elementSize,
                           const std::vector<std::uint8_t>& checked = {}, QWidget* parent = nullptr);

  QTreeWidget* VTList = nullptr;

  // The checked members in tree order. Raises vix::Exception "Element size <n> is not
  // supported" for an element width other than 1.
  std::vector<std::uint8_t> Result() const;
  void UpdateOK();
  // The node of member `value`; nullptr when it is no candidate.
  QTreeWidgetItem* NodeOf(int value) const;

 protected:
  void AfterFirstShow() override;
  void ActOKExecute() override;

 private:
  void checkChanged(QTreeWidgetItem* item);

  bool allowEmpty_;
  int elementSize_;
  bool moving_ = false;
};

}  // namespace qor
