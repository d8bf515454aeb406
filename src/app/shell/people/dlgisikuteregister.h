#pragma once
#include <memory>

#include "shell/pickers/dlgshowbolist.h"

// The persons register ("Töötajad"): shows only the persons a quick contract search found
// (run once as the window opens and again by "Otsi"), with the person columns of the
// persons column manager for the current user (its layout under "VTList", its menu the
// drop-down of "Otsi"). "Lisa uus" appends a new person edited in the person dialog,
// "Kustuta" deletes the focused one after a question, "Värskenda nimekirja" runs the last
// search again (views/people/personsregister.h).
namespace qor {

class TPersonsRegister;

class TFDlgIsikuteRegisterWnd : public TFDlgShowBOListWnd {
  Q_OBJECT
 public:
  // Runs the quick search once before it returns.
  explicit TFDlgIsikuteRegisterWnd(QWidget* parent = nullptr);
  ~TFDlgIsikuteRegisterWnd() override;

  QAction* ActFilter = nullptr;  // "Otsi töötajat"

  TPersonsRegister& Register() { return *register_; }
  // "Otsi": the quick search; a result replaces the list, which gets the focus.
  void Search();
  void ActAddExecute() override;
  void ActDeleteExecute() override;
  QString GetSetupKey() const override { return QStringLiteral("TFDlgIsikuteRegisterWnd"); }

 protected:
  // "Värskenda nimekirja": the last search run again (TPersonsRegister::Reload).
  void ReadListAgain() override;
  void AfterFirstShow() override;
  void LoadSettings(const vix::lib::ISetupStore& store) override;
  void SaveSettings(vix::lib::ISetupStore& store) override;

 private:
  std::unique_ptr<TPersonsRegister> register_;
};

}  // namespace qor
