#pragma once
#include <QList>
#include <QString>

class QWidget;

namespace qor {

class TFilterParamsValues;

// Builds the editors of a filter's named parameters into a panel and hands their values on.
class IFilterParamsController {
 public:
  virtual ~IFilterParamsController() = default;
  // One labelled editor per parameter into `parent`, the labels' right edges at the larger of
  // `left` - 16 and the widest name; answers the height the editors take.
  virtual int CreateEditors(QWidget* parent, int left) = 0;
  // The editors' values into the pending values and from there into the parameters.
  virtual void ApplyValues() = 0;
};

// The editors by value kind: an object a read-only picker edit (its button or a typed
// character, as the search's start, opens the class's picker; a parameter without a class
// opens none), a text a text edit, a number a spin edit, a date a date edit of the common
// resources; each with its name as a label that focuses it, placed by LayoutParamEditors
// (views/filters/filterparams.h); an editor's "Tag" is its parameter's index. The values outlive the
// controller; the editors belong to the parent.
class TFilterParamsController final : public IFilterParamsController {
 public:
  explicit TFilterParamsController(TFilterParamsValues& values) : values_(values) {}
  int CreateEditors(QWidget* parent, int left) override;
  void ApplyValues() override;
  // The editors' values into the pending values only (the parameters stay as they are).
  void TakeValues();
  // The editors by parameter index (nullptr for a kind without editor).
  const QList<QWidget*>& Editors() const { return editors_; }

 private:
  QWidget* NewEditor(int index, QWidget* parent);
  // The class's picker for parameter `index` (none without a class); a chosen object
  // becomes the pending value and shows in its editor.
  void Pick(int index, const QString& searchText);
  TFilterParamsValues& values_;
  QList<QWidget*> editors_;
};

}  // namespace qor
