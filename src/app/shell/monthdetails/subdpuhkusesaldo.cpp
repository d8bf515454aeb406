/*
 * Shows the vacation-balance pane by passing its own model to RefreshFrom on every refresh.
 */
#include "shell/monthdetails/subdpuhkusesaldo.h"

#include "views/monthdetails/subdpuhkusesaldo.h"

namespace qor {

TFSubDPuhkuseSaldoWnd::TFSubDPuhkuseSaldoWnd(QWidget* parent)
    : TFBaseSubDetailsVTWnd(QStringLiteral("TFSubDPuhkuseSaldoWnd"), 40, false, parent),
      model_(std::make_unique<TSubDPuhkuseSaldoModel>()) {}

// Defined here because unique_ptr needs the complete model type to delete it.
TFSubDPuhkuseSaldoWnd::~TFSubDPuhkuseSaldoWnd() = default;

void TFSubDPuhkuseSaldoWnd::RefreshPane() { RefreshFrom(*model_); }

}  // namespace qor
