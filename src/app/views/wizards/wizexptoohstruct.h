#pragma once
#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

#include "schedule/graafikugaobjekt.h"
#include "views/wizards/wizardmodel.h"

// "Ekspordi struktureeritud töötunnid" without a window: the structured worked hours
// (exchange/toohstruct.h) of the ticked annexes' contracts over a date range, by levels the
// user orders, in a chosen code page with a chosen decimal separator and level values by
// code, by name or both. The wizard only reads: a locked range exports as any other.
namespace qor {

class TExportTooHStructWizardModel final : public TDateRngWizardModel {
 public:
  // No level, no file, no code page chosen (the typed text empty), the separator of the
  // program's format settings (comma 0, point 1, another none), neither box ticked.
  TExportTooHStructWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate alates, vix::TIntDate kuni);

  QString Caption() const override { return QStringLiteral("Ekspordi struktureeritud töötunnid"); }
  // "Palun vali kuupäevade vahemik mille andmed soovid eksportida ning sisesta faili nimi
  // kuhu need salvestada. Edasi saab minna, kui NIMI või KOOD on märgitud." (the page is
  // not complete without one of the boxes) and "Palun vali töölepingud mille töötundide
  // struktuuri soovid eksportida."; the last page as the base.
  QString PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const override;
  // The setup page also needs a file, a level, a separator and a ticked box.
  bool PageIsComplete(int page) const override;
  // Leaving the setup page forward takes the separator (none chosen: the page stays) and
  // the level format.
  bool PageLeaving(int page, bool forward) override;
  // Entering the last page forward: the contracts of the ticked annexes valid in the range
  // and the confirmation.
  void PageShown(int page, bool forward) override;
  // No refusal: the export reads.
  QString LockRefusal() const override { return {}; }

  // -- Struktuur -------------------------------------------------------------------------
  // Every level but gaiNone; without the subunit field (coltAllyksus) neither subunit level.
  std::vector<TGrAnalyytikaItem> OfferedLevels() const;
  const TOrderOfGrAnalyysLevels& Levels() const { return levels_; }
  // Keeps the offered levels of `levels` in their order (each once).
  void SetLevels(const TOrderOfGrAnalyysLevels& levels);
  // The display names joined by " » ".
  QString LevelsText() const;
  // The ordered chooser over the offered levels, starting from the current order.
  void ChooseLevels();

  // -- Fail -------------------------------------------------------------------------------
  const QString& FileName() const { return file_; }
  void SetFileName(const QString& file) { file_ = file; }
  // The save dialog "Salvesta tundide summad faili" (text, CSV (chosen), all files; suffix
  // csv) starting on the range's first day as "yyyymm".
  void BrowseFile();
  QString DefaultFileName() const;

  // -- Kodeering ----------------------------------------------------------------------------
  // The chosen item (-1: none; the typed text counts) and the typed text.
  int EncodingIndex() const { return encodingIndex_; }
  const QString& EncodingText() const { return encodingText_; }
  void SetEncoding(int index, const QString& text);

  // -- Koma ---------------------------------------------------------------------------------
  // koma "," and punkt "." (each with the sign in double quotes).
  static QStringList KomaItems();
  int KomaIndex() const { return komaIndex_; }
  void SetKomaIndex(int index) { komaIndex_ = index == 0 || index == 1 ? index : -1; }
  bool Nimi() const { return nimi_; }
  bool Kood() const { return kood_; }
  void SetNimi(bool on) { nimi_ = on; }
  void SetKood(bool on) { kood_ = on; }

  // Set when the setup page is left forward.
  QChar Koma() const { return koma_; }
  const QString& LevelFormat() const { return levelFormat_; }

  const std::vector<IBOTooleping>& Contracts() const { return contracts_; }
  const QString& ConfirmText() const { return confirmText_; }

 protected:
  // The export of the contracts (nothing written on a cancel) and a beep; an unsupported
  // code page raises before anything is read.
  bool DoFinalProccessing(vix::opf::IProgressIndicator& indicator) override;

 private:
  TOrderOfGrAnalyysLevels levels_;
  QString file_;
  int encodingIndex_ = -1;
  QString encodingText_;
  int komaIndex_ = -1;
  bool nimi_ = false;
  bool kood_ = false;
  QChar koma_;
  QString levelFormat_;
  std::vector<IBOTooleping> contracts_;
  QString confirmText_;
};

}  // namespace qor
