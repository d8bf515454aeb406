/*
 * Holds the one set of format settings shared by the whole program and the Estonian defaults it
 * starts from. Readers get a reference to the live object, so a replacement shows at once through
 * references taken earlier. ScopedFormatSettings copies the old settings and puts them back, so
 * nested scopes must end in reverse order.
 */
#include "lib/formatsettings.h"

namespace vix::lib {

namespace {

TFormatSettings makeEstonian() {
  TFormatSettings s;
  s.DecimalSeparator = QLatin1Char(',');
  s.ThousandSeparator = QChar(0x00A0);
  s.DateSeparator = QLatin1Char('.');
  s.TimeSeparator = QLatin1Char(':');
  // The dots here are literal text, so changing DateSeparator alone leaves dates in this format as
  // they are.
  s.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
  s.LongDateFormat = QStringLiteral("d. mmmm yyyy");
  s.ShortTimeFormat = QStringLiteral("h:nn");
  s.LongTimeFormat = QStringLiteral("h:nn:ss");
  s.TimeAMString = QStringLiteral("e.l.");
  s.TimePMString = QStringLiteral("p.l.");
  s.ShortMonthNames = {QStringLiteral("jaan"),  QStringLiteral("veebr"), QStringLiteral("märts"),
                       QStringLiteral("apr"),   QStringLiteral("mai"),   QStringLiteral("juuni"),
                       QStringLiteral("juuli"), QStringLiteral("aug"),   QStringLiteral("sept"),
                       QStringLiteral("okt"),   QStringLiteral("nov"),   QStringLiteral("dets")};
  s.LongMonthNames = {QStringLiteral("jaanuar"),  QStringLiteral("veebruar"), QStringLiteral("märts"),
                      QStringLiteral("aprill"),   QStringLiteral("mai"),      QStringLiteral("juuni"),
                      QStringLiteral("juuli"),    QStringLiteral("august"),   QStringLiteral("september"),
                      QStringLiteral("oktoober"), QStringLiteral("november"), QStringLiteral("detsember")};
  s.ShortDayNames = {QStringLiteral("P"), QStringLiteral("E"), QStringLiteral("T"), QStringLiteral("K"),
                     QStringLiteral("N"), QStringLiteral("R"), QStringLiteral("L")};
  s.LongDayNames = {QStringLiteral("pühapäev"),  QStringLiteral("esmaspäev"), QStringLiteral("teisipäev"),
                    QStringLiteral("kolmapäev"), QStringLiteral("neljapäev"), QStringLiteral("reede"),
                    QStringLiteral("laupäev")};
  return s;
}

// Built on first use, so static initialisers in other files can already format text.
TFormatSettings& current() {
  static TFormatSettings settings = EstonianFormatSettings();
  return settings;
}

}  // namespace

const TFormatSettings& EstonianFormatSettings() {
  static const TFormatSettings settings = makeEstonian();
  return settings;
}

const TFormatSettings& FormatSettings() { return current(); }

void SetFormatSettings(const TFormatSettings& settings) { current() = settings; }

// saved_ is copied before the body overwrites the shared object; the destructor depends on that
// order.
ScopedFormatSettings::ScopedFormatSettings(const TFormatSettings& settings) : saved_(current()) {
  current() = settings;
}

ScopedFormatSettings::~ScopedFormatSettings() { current() = saved_; }

}  // namespace vix::lib
