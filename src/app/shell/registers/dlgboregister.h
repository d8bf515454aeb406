#pragma once
#include "model/bofwd.h"
#include "shell/base/bodlg.h"

class QComboBox;
class QGridLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;

// The register edit dialogs: one family, each member filling, clearing and writing its
// parent's controls first and then its own. Names (categories, analytics classes, plan
// names), names with codes (hour kinds, extra-pay kinds), pay types, positions, subunits and
// analytics codes; the work-type, norm-hours method and day-part dialogs derive from here
// in files of their own.
namespace qor {

class TBOButtonEdit;
class TDateEdit;

// A read-only dialog's controls on `panel`: texts read-only (they can still be read and
// copied), every other control that takes the focus disabled.
void ShowControlsReadOnly(QWidget* panel);

// "&Nimi" -> Name of a named object, at most as long as the class's Name column (no limit
// for a class without table metadata). Caption "Register" until the class caption comes.
class TFDlgBORegisterWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgBORegisterWnd(vix::opf::IBaseBO bo) : TFDlgBORegisterWnd(QStringLiteral("TFDlgBORegisterWnd"), bo) {}

  QLabel* LblName = nullptr;
  QLineEdit* EName = nullptr;

 protected:
  TFDlgBORegisterWnd(QString setupKey, vix::opf::IBaseBO bo);
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  // Read-only: the texts read-only, every other control disabled.
  void AfterFirstShow() override;
  // Adds a row of a label captioned `caption` (its buddy `field`) and `field` below the
  // rows already there.
  QLabel* AddRow(const QString& caption, QWidget* field);
  // Adds `w` below the grid, taking the height that is left.
  void AddBelow(QWidget* w);
  QGridLayout* Grid = nullptr;
  QVBoxLayout* Page = nullptr;
};

// Adds "&Kood" -> Kood of a named object with a code (limited as Name).
class TFDlgBORegisterExWnd : public TFDlgBORegisterWnd {
  Q_OBJECT
 public:
  explicit TFDlgBORegisterExWnd(vix::opf::IBaseBO bo)
      : TFDlgBORegisterExWnd(QStringLiteral("TFDlgBORegisterExWnd"), bo) {}

  QLabel* LblKood = nullptr;
  QLineEdit* EKood = nullptr;

 protected:
  TFDlgBORegisterExWnd(QString setupKey, vix::opf::IBaseBO bo);
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
};

// A pay type: "Üle&tunnid" -> Yletunnid as a fixed list, 0 "tasuliigi tunnid EI kuulu
// ületundide arvestusse" (Yletunnid true: the hours stay out of the overtime computation)
// and 1 "tasuliigi tunnid KUULUVAD ületundide arvestusse"; a new pay type shows 1.
class TFDlgBOTasuliikWnd : public TFDlgBORegisterExWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOTasuliikWnd(vix::opf::IBaseBO bo);

  QLabel* LblYleH = nullptr;
  QComboBox* CBYleH = nullptr;

 protected:
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
};

// A position: "&Struktuur" -> the parent, chosen among the objects of the edited object's
// class with the edited object (and what lies below it) not choosable.
class TFDlgBONameHierarchyWnd : public TFDlgBORegisterExWnd {
  Q_OBJECT
 public:
  explicit TFDlgBONameHierarchyWnd(vix::opf::IBaseBO bo)
      : TFDlgBONameHierarchyWnd(QStringLiteral("TFDlgBONameHierarchyWnd"), bo) {}

  QLabel* LblStruct = nullptr;
  TBOButtonEdit* CEStruct = nullptr;

  // Stores a chosen parent (any object; ControlsToBO keeps only a hierarchy item of the
  // class) and shows its text.
  void SetBOParent(const vix::opf::IBaseBO& parent);
  // The class of the field "FParent" (compared without regard to case): the edited object's;
  // the null GUID for another name.
  vix::opf::TGUID GetBOFieldClass(const QString& fieldName) const;
  // The object that may not be chosen: the edited object itself.
  vix::opf::IBaseBO GetDisabledBO() const { return BO(); }

 protected:
  TFDlgBONameHierarchyWnd(QString setupKey, vix::opf::IBaseBO bo);
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;

 private:
  vix::opf::IBaseBO parent_;
};

// A subunit: "&Alates" and "K&uni", nullable dates (empty: no date, an open end).
class TFDlgBOAllyksusWnd : public TFDlgBONameHierarchyWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOAllyksusWnd(vix::opf::IBaseBO bo);

  QLabel* LblAlates = nullptr;
  TDateEdit* DEAlates = nullptr;
  QLabel* LblKuni = nullptr;
  TDateEdit* DEKuni = nullptr;

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
};

// An analytics code: "K&ood", "Klas&s" -> Category (an analytics class), "&Alates" and
// "&Kuni" (nullable dates).
class TFDlgBOAnalKoodWnd : public TFDlgBORegisterExWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOAnalKoodWnd(vix::opf::IBaseBO bo);

  QLabel* LblKlass = nullptr;
  TBOButtonEdit* CEKlass = nullptr;
  QLabel* LblAlgD = nullptr;
  TDateEdit* DEAlgD = nullptr;
  QLabel* LblLopD = nullptr;
  TDateEdit* DELopD = nullptr;

  void SetAnalyytikaKlass(const vix::opf::IBaseBO& klass);

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;

 private:
  IBOAnalyytikaKlass klass_;
};

}  // namespace qor
