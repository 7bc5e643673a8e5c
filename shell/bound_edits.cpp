// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/bound_edits.h"

#include <locale.h>

#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "project/extra_values.h"

double typedNumber(const QString& typed) {
    // The C rules (a point before the decimals) whatever locale the environment sets.
    static locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    QByteArray bytes = typed.toUtf8();
    double value =
        c ? strtod_l(bytes.constData(), nullptr, c) : std::strtod(bytes.constData(), nullptr);
    // guard: "nan" and "inf" read as numbers but are none a project can hold; they read as 0.
    return std::isfinite(value) ? value : 0.0;
}

double NumberRange::clamp(double value) const {
    return std::min(std::max(value, minimum), maximum);
}

int SliderScale::position(double value) const {
    // guard: a scale without a step has one position.
    if (step == 0.0) return 0;
    double steps = std::round((value - origin) / step);
    // guard: a stored value far outside the slider's range still gives a position.
    steps = std::min(std::max(steps, -1.0e9), 1.0e9);
    return static_cast<int>(steps);
}

double SliderScale::value(int position) const {
    return origin + position * step;
}

EditBinding::EditBinding(QLineEdit* edit, Reader reader, Committer committer, NumberRange range,
                         const char* format, std::function<void()> notify)
    : edit_(edit),
      reader_(std::move(reader)),
      committer_(std::move(committer)),
      notify_(std::move(notify)),
      range_(range),
      format_(format) {}

EditBinding& EditBinding::withSlider(QSlider* slider, SliderScale scale) {
    slider_ = slider;
    scale_ = scale;
    if (slider) {
        QObject::connect(slider, &QSlider::valueChanged, slider, [this](int position) {
            if (!showing_) commitSlider(position);
        });
    }
    refresh();
    return *this;
}

QString EditBinding::formatted(double value) const {
    return QString::asprintf(format_, value);
}

EditBinding& EditBinding::withOutOfRangeFormat(const char* format) {
    outOfRangeFormat_ = format;
    return *this;
}

bool EditBinding::commitTyped() {
    if (!edit_ || edit_->text() == shown_) return false;
    const double typed = typedNumber(edit_->text());
    const double kept = range_.clamp(typed);
    committer_(kept);
    show(reader_(), kept != typed ? outOfRangeFormat_ : nullptr);
    // What the box's own undo could take back is committed now: its undo keys go to the
    // program's history from here on, as in office programs.
    if (edit_) edit_->setText(shown_);
    if (notify_) notify_();
    return true;
}

void EditBinding::commitSlider(int position) {
    committer_(range_.clamp(scale_.value(position)));
    show(reader_());
    if (notify_) notify_();
}

void EditBinding::refresh() {
    double value = reader_();
    if (edit_ && edit_->text() != shown_) {
        // The user is typing here: the text waits for its commit, the slider follows.
        QString typed = edit_->text();
        show(value);
        edit_->setText(typed);
        return;
    }
    show(value);
}

void EditBinding::show(double value, const char* format) {
    shown_ = format ? QString::asprintf(format, value) : formatted(value);
    if (edit_ && edit_->text() != shown_) edit_->setText(shown_);
    if (slider_) {
        showing_ = true;
        slider_->setValue(scale_.position(value));
        showing_ = false;
    }
}

BoundEdits::BoundEdits() {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (auto* edit = qobject_cast<QLineEdit*>(old)) commit(edit);
    });
}

BoundEdits::~BoundEdits() {
    // Destroying the controls moves the focus; the bindings no longer follow it.
    disconnect(qApp, nullptr, this, nullptr);
}

EditBinding& BoundEdits::bind(QLineEdit* edit, float& field, NumberRange range,
                              const char* format) {
    return bind(
        edit, [&field] { return static_cast<double>(field); },
        [&field](double value) { field = static_cast<float>(value); }, range, format);
}

EditBinding& BoundEdits::bind(QLineEdit* edit, int& field, NumberRange range, const char* format) {
    return bind(
        edit, [&field] { return static_cast<double>(field); },
        [&field](double value) { field = static_cast<int>(value); }, range, format);
}

EditBinding& BoundEdits::bind(QLineEdit* edit, EditBinding::Reader reader,
                              EditBinding::Committer committer, NumberRange range,
                              const char* format) {
    bindings_.push_back(std::make_unique<EditBinding>(edit, std::move(reader), std::move(committer),
                                                      range, format, [this] { committed(); }));
    if (edit) connect(edit, &QLineEdit::returnPressed, this, [this, edit] { commit(edit); });
    EditBinding& added = *bindings_.back();
    added.refresh();
    return added;
}

namespace {

// Every entry that a box shows has a format; one without would show the shortest form.
const char* formatOf(const InputRange& range) {
    return range.format ? range.format : "%g";
}

}  // namespace

EditBinding& BoundEdits::bind(QLineEdit* edit, float& field, const InputRange& range) {
    return bind(edit, field, NumberRange::of(range), formatOf(range));
}

EditBinding& BoundEdits::bind(QLineEdit* edit, int& field, const InputRange& range) {
    return bind(edit, field, NumberRange::of(range), formatOf(range));
}

EditBinding& BoundEdits::bind(QLineEdit* edit, EditBinding::Reader reader,
                              EditBinding::Committer committer, const InputRange& range) {
    return bind(edit, std::move(reader), std::move(committer), NumberRange::of(range),
                formatOf(range));
}

namespace {

// The value stored in its handle's type: an integer truncated, a real rounded to a float.
template <typename Handle>
EditBinding& bindExtraValue(BoundEdits& edits, QLineEdit* edit, Handle value) {
    using Stored = decltype(projectExtras.get(value));
    const ExtraValue& row = extraValueRow(value);
    return edits.bind(
        edit, [value] { return static_cast<double>(projectExtras.get(value)); },
        [value](double typed) { projectExtras.set(value, static_cast<Stored>(typed)); },
        NumberRange::between(row.lowest, row.highest), row.format);
}

}  // namespace

EditBinding& BoundEdits::bind(QLineEdit* edit, ExtraReal value) {
    return bindExtraValue(*this, edit, value);
}

EditBinding& BoundEdits::bind(QLineEdit* edit, ExtraInteger value) {
    return bindExtraValue(*this, edit, value);
}

EditBinding* BoundEdits::binding(const QLineEdit* edit) const {
    if (!edit) return nullptr;
    for (const auto& binding : bindings_)
        if (binding->edit() == edit) return binding.get();
    return nullptr;
}

std::vector<EditBinding*> BoundEdits::bindings() const {
    std::vector<EditBinding*> all;
    for (const auto& binding : bindings_)
        all.push_back(binding.get());
    return all;
}

bool BoundEdits::commit(const QLineEdit* edit) {
    EditBinding* found = binding(edit);
    return found && found->commitTyped();
}

void BoundEdits::commitAll() {
    for (const auto& binding : bindings_)
        binding->commitTyped();
}

void BoundEdits::refresh() {
    for (const auto& binding : bindings_)
        binding->refresh();
}

namespace {

void (*afterEveryCommit)() = nullptr;

}  // namespace

void BoundEdits::setAfterEveryCommit(void (*hook)()) {
    afterEveryCommit = hook;
}

void BoundEdits::committed() {
    if (onCommit_) onCommit_();
    if (afterEveryCommit) afterEveryCommit();
}
