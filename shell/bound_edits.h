// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Edit boxes bound to fields of the project record. A binding reads a typed number,
// keeps it in its range, stores it and writes the stored value back in its format; it
// commits when the focus leaves the box, on Return, when the window is accepted or
// closed and when it is destroyed, and refills the box from the record when the window
// is redrawn. A slider paired with a box commits at once as it moves and follows the box.
//
// A box commits only when its text differs from what the binding last wrote into it, so
// moving through boxes without typing never rewrites a stored value in a shorter format.
// Typed text that has not been committed yet survives a refill.

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QSlider>
#include <QString>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "project/extra_value_table.h"
#include "project/input_ranges.h"

// The program's text-to-number rule for typed values: the leading number of the text in
// the C notation (a point before the decimals), 0 when the text starts with none or
// holds something no project can store (nan, inf).
double typedNumber(const QString& text);

// The range a typed value is kept in.
struct NumberRange {
    double minimum = -std::numeric_limits<double>::infinity();
    double maximum = std::numeric_limits<double>::infinity();

    double clamp(double value) const;
    static NumberRange atLeast(double minimum) { return {minimum}; }
    static NumberRange between(double minimum, double maximum) { return {minimum, maximum}; }
    // The limits of an entry of the input table, and where a window limits a value on one
    // side only, the plausible end on the other: no box stores what no building has, nor
    // a number beyond what a float holds.
    static NumberRange of(const InputRange& range) {
        return {range.acceptedLowest(), range.acceptedHighest()};
    }
};

// How a slider's positions map to values: value = origin + position * step.
struct SliderScale {
    double origin = 0.0;
    double step = 1.0;

    int position(double value) const;
    double value(int position) const;
};

class EditBinding {
  public:
    // What the box shows: the value read from the record.
    using Reader = std::function<double()>;
    // Takes a typed (or slid) value already kept in range; may store it, redistribute it,
    // ask a question and decline. The box then shows the record again.
    using Committer = std::function<void(double value)>;

    EditBinding(QLineEdit* edit, Reader reader, Committer committer, NumberRange range,
                const char* format, std::function<void()> notify = {});

    // Pairs a slider with the box: it shows the value and commits as the user moves it.
    EditBinding& withSlider(QSlider* slider, SliderScale scale);
    // A typed value that had to be brought into range shows in this format instead, so
    // the user sees that it was changed (the site height: -5 shows 0.00).
    EditBinding& withOutOfRangeFormat(const char* format);
    // A range that follows another choice of the window (the surroundings' height limit
    // follows the material).
    void setRange(NumberRange range) { range_ = range; }

    QLineEdit* edit() const { return edit_; }
    QSlider* slider() const { return slider_; }
    const NumberRange& range() const { return range_; }
    const char* format() const { return format_; }

    // Commits the typed text when it changed; true when it did.
    bool commitTyped();
    // Commits a value from the slider's position.
    void commitSlider(int position);
    // Shows the record's value in the box and the slider; a box with uncommitted typing
    // keeps its text.
    void refresh();
    // The text the value reads as in the binding's format.
    QString formatted(double value) const;

  private:
    void show(double value, const char* format = nullptr);

    QPointer<QLineEdit> edit_;
    QPointer<QSlider> slider_;
    Reader reader_;
    Committer committer_;
    std::function<void()> notify_;
    NumberRange range_;
    const char* format_;
    const char* outOfRangeFormat_ = nullptr;
    SliderScale scale_;
    QString shown_;
    bool showing_ = false;
};

// The bindings of one window. It follows the application's focus to commit a box the
// focus leaves; the window commits them all when it is accepted, closed or destroyed.
class BoundEdits : public QObject {
    Q_OBJECT
  public:
    BoundEdits();
    ~BoundEdits() override;

    // A float field of the record, kept in range and stored as typed.
    EditBinding& bind(QLineEdit* edit, float& field, NumberRange range, const char* format);
    // An integer field: the typed number is truncated toward zero after the range.
    EditBinding& bind(QLineEdit* edit, int& field, NumberRange range, const char* format);
    // A value whose commit does more than store it.
    EditBinding& bind(QLineEdit* edit, EditBinding::Reader reader, EditBinding::Committer committer,
                      NumberRange range, const char* format);
    // The same with the range and format of the field's entry of the input table
    // (inputRange("buildingVolume")); a value that is no field of the record (a tool's
    // setting) takes a range and format of its own above.
    EditBinding& bind(QLineEdit* edit, float& field, const InputRange& range);
    EditBinding& bind(QLineEdit* edit, int& field, const InputRange& range);
    EditBinding& bind(QLineEdit* edit, EditBinding::Reader reader, EditBinding::Committer committer,
                      const InputRange& range);
    // One of the live project's extra values (project/extra_values.h), with the range and
    // format of its row.
    EditBinding& bind(QLineEdit* edit, ExtraReal value);
    EditBinding& bind(QLineEdit* edit, ExtraInteger value);

    // The binding of a box, or nullptr.
    EditBinding* binding(const QLineEdit* edit) const;
    // Every binding, in the order they were made.
    std::vector<EditBinding*> bindings() const;

    // Commits one box, if bound and changed; true when it committed.
    bool commit(const QLineEdit* edit);
    void commitAll();
    // Refills every box and slider from the record.
    void refresh();

    // Called after every commit of a box or slider (a window redraws its pictures).
    void setOnCommit(std::function<void()> onCommit) { onCommit_ = std::move(onCommit); }

    // Called after every commit of every window, after its own: the application asks
    // for the calculation of what was applied there (requestCalculation); nullptr for
    // nothing.
    static void setAfterEveryCommit(void (*hook)());

  private:
    void committed();

    std::vector<std::unique_ptr<EditBinding>> bindings_;
    std::function<void()> onCommit_;
};
