#pragma once
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "opf/bo.h"

// An importer's options without a window: descriptors of combo boxes, check boxes and plan
// choosers with their captions, values, enabling rules, change handlers and places. The
// import wizard's options page builds a control per descriptor; command mode and tests work
// on the descriptors alone.
namespace qor {

// What the page that builds the controls measures; the defaults stand in for a window.
struct TOptionMetrics {
  // The width in pixels of a label with the text (default: 7 pixels a character).
  std::function<int(const QString&)> TextWidth;
  int LabelHeight = 15;
  int ComboHeight = 23;
  int CheckBoxHeight = 17;
  int Width(const QString& text) const { return TextWidth ? TextWidth(text) : 7 * static_cast<int>(text.size()); }
};

struct TOptionRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TOptionRect&, const TOptionRect&) = default;
};

enum class TImportOptionKind { Combo, CheckBox, PlanChooser };

struct TImportOption {
  TImportOptionKind Kind = TImportOptionKind::Combo;
  QString Caption;         // the label (combo, plan chooser) or the box's own text; "&" marks the key
  QStringList Items;       // a combo's fixed list
  int Value = -1;          // a combo's item index (-1: none); a check box's 0 or 1
  vix::opf::IBaseBO Plan;  // a plan chooser's plan name (class 50); nullptr: none
  // A plan chooser's choices (plan names, class 50) in the order offered; empty: none.
  std::function<std::vector<vix::opf::IBaseBO>()> Choices;
  // The enabling rule; empty: always enabled.
  std::function<bool()> Enabled;
  // Run after the user changed the value.
  std::function<void()> OnChange;
  // Where the page puts the label and the control; the control is anchored left, top and
  // right when AnchorRight.
  TOptionRect Label;
  TOptionRect Control;
  bool AnchorRight = true;

  bool IsEnabled() const { return !Enabled || Enabled(); }
};

// The descriptors of one options page, in order. A descriptor keeps its address while the
// panel lives (an importer may hold it to read the value).
class TImportOptionPanel {
 public:
  explicit TImportOptionPanel(int width = 400, TOptionMetrics metrics = {})
      : width_(width), metrics_(std::move(metrics)) {}
  int Width() const { return width_; }
  const TOptionMetrics& Metrics() const { return metrics_; }
  TImportOption& Add(TImportOption option) { return options_.emplace_back(std::move(option)); }
  int Count() const { return static_cast<int>(options_.size()); }
  TImportOption& Option(int index) { return options_.at(static_cast<size_t>(index)); }
  const TImportOption& Option(int index) const { return options_.at(static_cast<size_t>(index)); }
  // Sets a value as the user would: stores it and runs the change handler.
  void Change(int index, int value) {
    TImportOption& option = Option(index);
    option.Value = value;
    if (option.OnChange) option.OnChange();
  }
  void Clear() { options_.clear(); }

 private:
  int width_;
  TOptionMetrics metrics_;
  std::deque<TImportOption> options_;
};

}  // namespace qor
