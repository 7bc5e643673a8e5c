// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the two solar design dialogs (thermal collectors and photovoltaic panels) share:
// the building and location fields, the orientation and inclination edits with their
// sliders and pictures, and the read-only figures. A dialog shows its own figures after
// every change: every commit, slider move and radio redraws them.

#include "services/solar_economics.h"
#include "shell/dialog_template.h"

// The ids of a dialog's orientation and inclination controls, the record fields behind
// them and their entries of the input table.
struct SolarDesignControls {
    int orientationEdit;
    int orientationSlider;
    int inclinationEdit;
    int inclinationSlider;
    float* orientation;
    float* inclination;
    const InputRange* orientationRange;
    const InputRange* inclinationRange;
};

class SolarDesignDialog : public TemplateDialog {
    Q_OBJECT
  public:
    SolarDesignDialog(QWidget* owner, const QString& resource, const SolarDesignControls& controls);
    ~SolarDesignDialog() override;

    // The edits and sliders from the record, the building and location fields, the
    // dialog's figures recomputed and shown, and the two pictures.
    void showDesign();

  protected:
    // Recomputes and shows the dialog's own figures (called by showDesign).
    virtual void showFigures() = 0;
    // A read-only field: the value in its format, the program's "no result" in the current
    // language when it is no number.
    void showNumber(int id, const char* format, double value);
    void showText(int id, const QString& text);
    // The pay-back period in years, "never" when the system returns nothing a year, "?"
    // when there is none to tell (no surface).
    void showPayBack(int id, const PayBack& payBack);
    // The lifetime and discount-rate boxes, bound to their extra values (the discount rate
    // is one value that both dialogs edit).
    void bindLifetime(int lifetimeEdit, ExtraInteger lifetime, int discountRateEdit);
    // The net present value and the levelised cost ("?" without energy).
    void showLifetime(int netPresentValueField, int levelisedCostField,
                      const LifetimeEconomics& figures);
    // The yearly and the seasonal efficiencies (by season, spring first; shown winter first).
    void showEfficiencies(float mean, const float (&seasons)[4]);

  private:
    void showSiteFields();
    void drawPictures();

    SolarDesignControls controls_;
};
