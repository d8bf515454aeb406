#pragma once
#include "shell/lists/vtcolumnmanager.h"

// Column managers of named objects: "Nimi" (tag 0, taking the rest of the width), and for
// objects with a code "Kood" (tag 1, 80 pixels). Cells are chosen by column index, which
// equals the tag because the columns are created in tag order.
namespace qor {

// Default search mode: filter by start.
class TVTNamedBOColumnManager : public TVTColumnManager {
  Q_OBJECT
 public:
  TVTNamedBOColumnManager(QTreeView* tree, int classId, std::shared_ptr<vix::lib::ISetupStore> store,
                          QString keyPrefix = {})
      : TVTColumnManager(tree, classId, std::move(store), std::move(keyPrefix)) {}

 protected:
  void CreateColumns() override;
  // Cell 0 the name; others empty (descendants answer theirs).
  QString GetCellText(const vix::opf::IBaseBO& bo, int column) override;
  int DefaultSearchMode() const override { return 2; }
};

// Default column mode: the chosen columns; with that mode and no stored choice, tags 0 and 1.
class TVTNamedExBOColumnManager : public TVTNamedBOColumnManager {
  Q_OBJECT
 public:
  using TVTNamedBOColumnManager::TVTNamedBOColumnManager;

 protected:
  void Init() override;
  void CreateColumns() override;
  QString GetCellText(const vix::opf::IBaseBO& bo, int column) override;
  int DefaultColumnMode() const override { return 2; }
};

}  // namespace qor
