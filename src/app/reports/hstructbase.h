#pragma once
#include <QString>

#include "reports/reportparams.h"
#include "schedule/graafikugaobjekt.h"

// What the two hours-structure reports share: the structure settings of their parameters
// ("Struktuur", "seKood", "seNimi", "HideEmptyRows", "AllLevels", "TooHDetails"), the level
// captions and the captions of the combination tree's elements.
namespace qor {

class IBaseAnalyytikaKombinatsiooniElement;

struct THStructSettings {
  TOrderOfGrAnalyysLevels Levels;  // "Struktuur" decoded (UnpackAnalyticsLevels), the top first
  bool AllLevels = false;          // also the levels whose only row is "<määramata>"
  bool HideEmptyRows = false;
  bool TooHDetails = false;  // worked hours by hour kind
  bool SeKood = false;       // elements print their code
  bool PrintNames = true;    // elements print their name: "seNimi", or always without the code
  QString Pattern;           // the element pattern: "%0:s", "(%0:s) %1:s" or "%1:s"

  // The switches are "not null and true"; "Struktuur" is an integer whose decoding errors
  // pass on.
  static THStructSettings Read(const TReportParamReader& params);

  // The level captions joined by " > ".
  QString LevelsText() const;
  // The caption of an element: a weekday its short day name as the code when SeKood is on,
  // its long day name when names are printed or the code came out empty (day number mod 7,
  // 0 Sunday, from the format settings' tables); any other element formatted by Pattern.
  QString ElementCaption(IBaseAnalyytikaKombinatsiooniElement& element) const;
};

// Whether an element carries a value (the element of items without the level's value is
// undefined, "<määramata>").
bool IsDefinedElement(IBaseAnalyytikaKombinatsiooniElement& element);

}  // namespace qor
