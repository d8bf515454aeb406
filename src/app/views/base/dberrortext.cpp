/*
 * Turns the database's named refusals into sentences for the user. ReportDatabaseError sorts an
 * exception by its class, DatabaseErrorText chooses the text builder, and the builders for
 * overlaps and locks take their values from the refusal's argument list. When the arguments do not
 * fit, an empty optional travels back up and becomes false, so the caller can still show the
 * server's own message. The data manager is needed for the overlap text alone, which loads the
 * clashing item.
 */
#include "views/base/dberrortext.h"

#include "dm/errors.h"
#include "lib/exception.h"
#include "lib/formatdatetime.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/questions.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"

namespace qor {

namespace {

// Blanks around the number are accepted. Empty text, other characters or a value outside int give
// nothing rather than 0, which could be taken for a real day or id.
std::optional<int> integer(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

QString longDate(int day) { return vix::lib::FormatDateTime(QStringLiteral("d. mmmm yyyy"), day); }

std::optional<QString> overlapItemText(const IBOGraafikuItem& item);

// With the arguments 1, 17, 45000, 902 this loads item 902.
std::optional<QString> overlapText(const QStringList& args, vix::opf::IOPF& dm) {
  if (args.size() < 2) return std::nullopt;
  const std::optional<int> id = integer(args.last());
  if (!id) return std::nullopt;
  // The try covers building the text too, so a vix::Exception raised while following the item to
  // its contract, person or work type also ends in no text.
  try {
    return overlapItemText(vix::opf::FindBOOf<TBOGraafikuItem>(dm, *id));
  } catch (const vix::Exception&) {
    return std::nullopt;  // the item cannot be read: the database's own refusal stands
  }
}

// A missing item gives no text, but a missing contract, person or work type only leaves its place
// in the sentence empty.
std::optional<QString> overlapItemText(const IBOGraafikuItem& item) {
  if (!item) return std::nullopt;
  const IBOTooleping leping = item->Tooleping();
  const IBOIsik isik = leping ? leping->Isik() : nullptr;
  const IBOTooliik tooliik = item->Tooliik();
  const QString itemText = (tooliik ? tooliik->Name() : QString()) +
                           vix::lib::FormatDateTime(QStringLiteral(" hh:nn .. "), item->AlgHetk()) +
                           vix::lib::FormatDateTime(QStringLiteral("hh:nn"), item->LopHetk());
  return QStringLiteral("Ei saa töötajale ") + (isik ? isik->Taisnimi() : QString()) +
         QStringLiteral(" vahetust lisada kuna tema graafikus on kattuv vahetus \"") + itemText +
         QStringLiteral("\" (tööleping ") + (leping ? leping->GetCaption() : QString()) + QStringLiteral(").");
}

// A date that the kind needs but that is absent or unreadable gives no text, not a sentence with a
// gap.
std::optional<QString> lockText(const QStringList& args) {
  if (args.isEmpty()) return std::nullopt;
  const std::optional<int> kind = integer(args[0]);
  if (!kind) return std::nullopt;
  // Checks the index against the list's length, so the cases below can ask for a date without
  // checking how many arguments came.
  auto date = [&](int index) -> std::optional<QString> {
    if (index >= args.size()) return std::nullopt;
    const std::optional<int> day = integer(args[index]);
    if (!day) return std::nullopt;
    return longDate(*day);
  };
  switch (*kind) {
    case 1:
    // Both kinds share one layout and differ in wording: in 4, 45000, 45010 the changed day is
    // 45000 and the lock date 45010.
    case 4: {
      const auto d = date(1);
      const auto l = date(2);
      if (!d || !l) return std::nullopt;
      if (*kind == 1)
        return QStringLiteral("Ei saa kuupäeva ") + *d + QStringLiteral(" graafikut muuta kuna kuupäevad kuni ") + *l +
               QStringLiteral(" on lukus! ");
      return QStringLiteral("Ei saa kuupäeva ") + *d + QStringLiteral(" lisatasusid muuta kuna kuupäevad kuni ") + *l +
             QStringLiteral(" on lukus!");
    }
    case 2:
    case 3:
    // No changed day is sent here, so the lock date moves up to index 1: in 3, 45010 it is 45010.
    case 5: {
      const auto l = date(1);
      if (!l) return std::nullopt;
      if (*kind == 2)
        return QStringLiteral("Ei saa töölepingu andmeid muuta kuna see mõjutab kuid mis on lukus (") + *l +
               QStringLiteral(")!");
      if (*kind == 3)
        return QStringLiteral("Lukus kuude (") + *l + QStringLiteral(") normtundide määranguid ei saa muuta!");
      return QStringLiteral("Lukus kuude (") + *l + QStringLiteral(") graafiku planeeringut ei saa muuta!");
    }
    case 6:
      return QStringLiteral(
          "Ei saa normtundide meetodi definitsiooni muuta kuna seda kasutavad töölepingud millel on olemas graafik "
          "lukustatud kuus!");
    case 7:
      return QStringLiteral(
          "Ei saa töötundide meetodi definitsiooni muuta kuna seda kasutavad töölepingud millel on olemas graafik "
          "lukustatud kuus!");
    case 8:
      return QStringLiteral("Ei saa riigipüha definitsiooni muuta kuna see kehtib ka kuus mis on juba lukustatud!");
    case 9:
      return QStringLiteral(
          "Ei saa tööaja piirangu definitsiooni muuta kuna see on kasutusel kuus mis on juba lukustatud!");
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<QString> DatabaseErrorText(const EQORDMError& error, vix::opf::IOPF& dm) {
  if (dynamic_cast<const EQOROPFKattuvGrItemError*>(&error)) return overlapText(error.Arguments(), dm);
  if (dynamic_cast<const EQOROPFKuuOnLukusError*>(&error)) return lockText(error.Arguments());
  // These two classes always give a text, because message() stands in when exceptionText() is
  // empty.
  if (dynamic_cast<const EQOROPFPaevadTagasiError*>(&error) || dynamic_cast<const EQOROPFPoleNahtavError*>(&error))
    return error.exceptionText().isEmpty() ? error.message() : error.exceptionText();  // without the statement
  return std::nullopt;
}

bool ReportDatabaseError(const std::exception& error, vix::opf::IOPF& dm,
                         const std::function<void(const QString&)>& show) {
  // A delete refused because other data still use the row carries its words already.
  if (const auto* inUse = dynamic_cast<const EQORRowInUseError*>(&error)) {
    // This branch must stay ahead of the class check below, which throws for errors outside the
    // four refusals. An empty `show` is allowed: the error then counts as handled without being
    // displayed.
    if (show) show(inUse->message());
    return true;
  }
  const auto* refusal = dynamic_cast<const EQORDMError*>(&error);
  if (!refusal || !(dynamic_cast<const EQOROPFKattuvGrItemError*>(refusal) ||
                    dynamic_cast<const EQOROPFKuuOnLukusError*>(refusal) ||
                    dynamic_cast<const EQOROPFPaevadTagasiError*>(refusal) ||
                    dynamic_cast<const EQOROPFPoleNahtavError*>(refusal))) {
    // A vix::Exception has its text as a QString; any other exception offers only what(), read
    // here as UTF-8.
    const auto* own = dynamic_cast<const vix::Exception*>(&error);
    throw vix::Exception(QStringLiteral("Cant't handle exception:\r\n") +
                         (own ? own->message() : QString::fromUtf8(error.what())));
  }
  const std::optional<QString> text = DatabaseErrorText(*refusal, dm);
  // Nothing has been shown at this point, so the caller must still present the error.
  if (!text) return false;
  if (show) show(*text);
  return true;
}

bool ReportDatabaseError(const std::exception& error, vix::opf::IOPF& dm, vix::opf::IUserQuestions& questions) {
  return ReportDatabaseError(error, dm, [&](const QString& text) { questions.Error(text); });
}

}  // namespace qor
