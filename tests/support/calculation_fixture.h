// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "calc/fourier.h"
#include "project/project_record.h"

// A zeroed project record, the Fourier tables and 113 harmonics, as a calculation has
// them; every case fills in the fields it needs.
class CalculationFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { buildFourierTables(); }
    void SetUp() override { std::memset(&project, 0, sizeof project); }

  private:
    HarmonicCountScope harmonics_{maxHarmonics};
};
