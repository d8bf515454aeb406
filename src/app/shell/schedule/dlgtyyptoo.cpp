/*
 * Both constructors only pick the activity rules for the shared dialog.
 */
#include "shell/schedule/dlgtyyptoo.h"

#include "views/schedule/tooitemrules.h"

namespace qor {

TFDlgTyyppaevaTooWnd::TFDlgTyyppaevaTooWnd(const vix::opf::IBaseBO& bo)
    : TFDlgTooHItemWnd(QStringLiteral("TFDlgTyyppaevaTooWnd"), bo, std::make_unique<TTyypTooRules>(bo, nullptr)) {}

TFDlgTyypGPTooWnd::TFDlgTyypGPTooWnd(const vix::opf::IBaseBO& bo)
    : TFDlgTooHItemWnd(QStringLiteral("TFDlgTyypGPTooWnd"), bo, std::make_unique<TTyypTooRules>(bo, [this] {
                         // ListProvider is read when the rules ask, so it can be set after
                         // construction; without one they get a null list.
                         return ListProvider ? ListProvider(*this) : vix::opf::IAnyBOList();
                       })) {}

}  // namespace qor
