/*
 * Reads the structure switches once and renders captions from them, so the level list and the
 * tree's elements follow the same choice of code, name or both. Weekdays bypass the pattern and
 * take their text from the format settings' day tables.
 */
#include "reports/hstructbase.h"

#include "lib/formatsettings.h"
#include "schedule/analkombinatsioonielemendid.h"
#include "schedule/analyyslevels.h"

namespace qor {

THStructSettings THStructSettings::Read(const TReportParamReader& params) {
  THStructSettings s;
  s.Levels = UnpackAnalyticsLevels(std::uint32_t(params.Int(QStringLiteral("Struktuur"), 0)));
  s.AllLevels = params.IsTrue(QStringLiteral("AllLevels"));
  s.HideEmptyRows = params.IsTrue(QStringLiteral("HideEmptyRows"));
  s.TooHDetails = params.IsTrue(QStringLiteral("TooHDetails"));
  s.SeKood = params.IsTrue(QStringLiteral("seKood"));
  // Falls back to names when the code is off, so an element caption is left with at least one of
  // the two parts.
  s.PrintNames = params.IsTrue(QStringLiteral("seNimi")) || !s.SeKood;
  s.Pattern = LevelValueFormat(s.PrintNames, s.SeKood);
  return s;
}

QString THStructSettings::LevelsText() const { return AnalyysLevelsCaption(Levels, QStringLiteral(" > ")); }

QString THStructSettings::ElementCaption(IBaseAnalyytikaKombinatsiooniElement& element) const {
  if (auto* day = dynamic_cast<TAnalyytikaKombinatsioonNadalapaev*>(&element)) {
    const vix::lib::TFormatSettings& fs = vix::lib::FormatSettings();
    const std::size_t index = std::size_t(day->GetValue() % 7);
    QString text;
    if (SeKood) text = fs.ShortDayNames[index];
    // With both switches on, the long name replaces the short one instead of joining it.
    if (PrintNames || text.isEmpty()) text = fs.LongDayNames[index];
    return text;
  }
  return LevelValueText(element, Pattern);
}

bool IsDefinedElement(IBaseAnalyytikaKombinatsiooniElement& element) { return !element.IsEmpty(); }

}  // namespace qor
