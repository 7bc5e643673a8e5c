// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one yes/no question box of the program (DLG_SIONO) and the three confirmations
// before detailed data is discarded.

#include <QString>
#include <QStringList>

#include "shell/dialog_template.h"

// DLG_SIONO: the text centred line by line in font 2 over the two buttons yes (100) and
// no (101); caption and button words in the current language.
class YesNoDialog : public TemplateDialog {
    Q_OBJECT
  public:
    YesNoDialog(QWidget* owner, const QString& text);
    const QString& text() const { return text_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    QStringList lines_;
};

// Asks the question modally, owned by owner; true when the user chose yes. The close
// box answers no. Lines break only where the text has line breaks.
bool askYesNo(QWidget* owner, const QString& text);

// The same question where closing it (Escape, the close box) is no answer at all: the
// user backs out of what asked it.
enum class YesNoAnswer { yes, no, cancelled };
YesNoAnswer askYesNoOrCancel(QWidget* owner, const QString& text);

// Before the interior dialog applies a change: asks when detailed interior divisions
// exist; yes drops them (all three counts 0).
bool confirmInteriorChange();
// Before the skin dialog applies a change: asks when detailed skin surfaces exist; yes
// drops them, no makes the skin dialog show the record's values again.
bool confirmSkinChange();
// Before the shape dialog applies a change: as the skin, for the shape dialog.
bool confirmShapeChange();
