#pragma once
#include <functional>

#include "opf/bolist.h"
#include "views/base/guitypes.h"
#include "views/schedule/toohitemrules.h"

// The rules of the time-item dialogs that edit concrete items: typical-day and template-day
// activities (placed among their day's items) and schedule items (nested into the shift
// or activity that encloses them, with the auto-completer's defaults on the first kind).
namespace qor {

class IAutoCompleteGraafik;

// TFDlgTyyppaevaTooWnd (class 10) and TFDlgTyypGPTooWnd (class 27).
class TTyypTooRules : public TTooHItemRules {
 public:
  // `roots` answers the root list of a template-day item (the list the opener hands in);
  // a typical-day item's root list is its typical day's activities.
  TTyypTooRules(vix::opf::IBaseBO bo, std::function<vix::opf::IAnyBOList()> roots);
  // The base, then the item's parent is remembered.
  void Fill() override;
  // The base, then the item is placed (PlaceTyypItem) in its root list; without a start
  // clock it stays where it is.
  void Write() override;
  vix::opf::IAnyBOList Roots() const;

 private:
  std::function<vix::opf::IAnyBOList()> roots_;
  ITooajaItem oldParent_;
};

// TFDlgGrTooWnd (class 8).
class TGrTooRules : public TTooHItemRules {
 public:
  // `autoComplete` (may be nullptr) is asked for the defaults of the first kind chosen.
  TGrTooRules(vix::opf::IBaseBO bo, IAutoCompleteGraafik* autoComplete);
  IBOGraafikuItem GrItem() const;
  // The item's date; NoDate without an item.
  vix::TIntDate Kuupaev() const;

  const QString& Markused() const { return markused_; }
  // The remarks as typed: they are written only when changed here (at most 1000 characters).
  void SetMarkused(const QString& text);
  static constexpr int MaxMarkused = 1000;
  // The columns of this dialog's work-kind picker: "Nimi" (the auto width), "Tähis" 50,
  // "Töö h" 50, "– Norm h" 60; its list is GetTegevusteList.
  static std::vector<TColDefRec> TooliikPickerColumns();

  void Clear() override;
  // The base, the remarks, and the parent is remembered.
  void Fill() override;
  // The base, the nesting (NestGrItem; none without a start clock) and the remarks when
  // they were changed.
  void Write() override;
  // The base; when the item had no work type and gets one (not while this runs already)
  // the auto-completer's ApplyTooliik, then the values are filled again from the item.
  // Answers through `refilled` whether that happened.
  void SetTooliik(const vix::opf::IBaseBO& tooliik) override;
  bool Refilled() const { return refilled_; }

 private:
  IAutoCompleteGraafik* autoComplete_;
  QString markused_;
  bool markusedChanged_ = false;
  IBOGraafikuItem oldParent_;
  bool inSetTooliik_ = false;
  bool refilled_ = false;
};

}  // namespace qor
