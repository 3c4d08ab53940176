#pragma once

#include "rename/RunView.h"

// A run view that shows nothing: the benchmark times the run, not a window.
class DiscardingRunView final : public RunView {
public:
    void setStatus(const QString &) override { }
    void showMessage(const QString &, const QString &, const QString &) override { }
    void setUndoEnabled(bool) override { }
    void showProgress(int, int) override { }
};
