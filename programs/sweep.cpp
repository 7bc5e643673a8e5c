// SPDX-License-Identifier: GPL-3.0-or-later
#include "programs/sweep.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include "building/default_skin.h"
#include "calc/adaptive_comfort.h"
#include "calc/calculation.h"
#include "calc/energy_indicators.h"
#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "programs/sweep_rows.h"
#include "programs/sweep_signals.h"
#include "project/extra_values.h"
#include "project/project_record.h"

namespace {

// The adaptive comfort of the variant just computed, worked out once for its two columns.
AdaptiveComfort variantComfort;
bool variantComfortKnown = false;
// Its energy indicators, once for their five columns.
EnergyIndicators variantIndicators;
bool variantIndicatorsKnown = false;

const EnergyIndicators& indicators() {
    if (!variantIndicatorsKnown) {
        variantIndicators = energyIndicators(project, projectExtras, consumptionByUse);
        variantIndicatorsKnown = true;
    }
    return variantIndicators;
}

const AdaptiveComfort& comfortOfVariant() {
    if (!variantComfortKnown) {
        variantComfort = adaptiveComfort(project);
        variantComfortKnown = true;
    }
    return variantComfort;
}

// The columns a sweep writes unless told otherwise, in this order.
struct StandardColumn {
    const char* name;
    double (*value)();
};
constexpr StandardColumn standardColumns[] = {
    {"totalConsumption", [] { return double(project.totalConsumption); }},
    {"heating", [] { return double(consumptionByUse[0]); }},
    {"cooling", [] { return double(consumptionByUse[1]); }},
    {"lighting", [] { return double(consumptionByUse[2]); }},
    {"hotWater", [] { return double(consumptionByUse[3]); }},
    {"cooking", [] { return double(consumptionByUse[4]); }},
    {"others", [] { return double(consumptionByUse[5]); }},
    // The mean interior temperature of each season, degC.
    {"TiSpring", [] { return double(project.interiorTempHarmonics[0][0].re); }},
    {"TiSummer", [] { return double(project.interiorTempHarmonics[1][0].re); }},
    {"TiAutumn", [] { return double(project.interiorTempHarmonics[2][0].re); }},
    {"TiWinter", [] { return double(project.interiorTempHarmonics[3][0].re); }},
    // The year's adaptive comfort: the share of its half hours within EN 16798-1
    // category II (%) and its hours warmer than category II.
    {"categoryIIYear", [] { return comfortOfVariant().year.categoryII; }},
    {"overheatingHours", [] { return comfortOfVariant().overheatingHours; }},
    // The regulations' figures per m2 of floor and year: delivered and primary energy
    // (kWh), CO2 (kg); and the year's running cost (EUR).
    {"deliveredPerFloorArea", [] { return indicators().perFloorArea.delivered; }},
    {"primaryEnergyPerFloorArea", [] { return indicators().perFloorArea.primaryTotal; }},
    {"primaryNonRenewablePerFloorArea",
     [] { return indicators().perFloorArea.primaryNonRenewable; }},
    {"co2PerFloorArea", [] { return indicators().perFloorArea.co2; }},
    {"costPerYear", [] { return indicators().cost; }},
};
static_assert(consumptionUseCount == 6);

// The last column: the columns of the row that are no number, or nothing.
constexpr const char* markColumn = "noResult";

// The record as loaded and edited by the fixed edits: every variant starts from it.
ProjectRecord baseRecord;
ExtraValues baseExtras;
bool baseShapeChanged = false;

void appendFloat(std::string& text, float value) {
    if (!std::isfinite(value)) return;  // an empty cell
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;  // shortest exact form
    text.append(digits, end);
}

void appendNumber(std::string& text, const FieldElement& element, double value) {
    if (element.holdsFloat()) {
        appendFloat(text, static_cast<float>(value));
        return;
    }
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
    text.append(digits, end);
}

// The surroundings grids, most of the record, are read and never written by an edit
// (none may name them) or by the calculation: every variant keeps those the live record
// has had since the base was taken, without copying them again.
constexpr std::size_t gridsBegin = offsetof(ProjectRecord, surroundingsHeight);
constexpr std::size_t gridsEnd = offsetof(ProjectRecord, horizonSolid);
static_assert(gridsBegin < offsetof(ProjectRecord, surroundingsType) &&
              offsetof(ProjectRecord, surroundingsGround) < gridsEnd);

void restoreBase() {
    auto* to = reinterpret_cast<unsigned char*>(&project);
    const auto* from = reinterpret_cast<const unsigned char*>(&baseRecord);
    std::memcpy(to, from, gridsBegin);
    std::memcpy(to + gridsEnd, from + gridsEnd, sizeof(ProjectRecord) - gridsEnd);
    projectExtras = baseExtras;
}

// Edits and computes the variant of index and writes its row (without the index) to row.
bool computeVariant(const SweepPlan& plan, long long index, std::string& row, std::string& error) {
    restoreBase();
    shapeChanged = baseShapeChanged;
    long long rest = index;
    int steps[16];
    const int axes = static_cast<int>(plan.axes.size());
    for (int a = axes - 1; a >= 0; --a) {
        steps[a] = static_cast<int>(rest % plan.axes[a].steps);
        rest /= plan.axes[a].steps;
    }
    for (int a = 0; a < axes; ++a) {
        const FieldEdit edit{plan.axes[a].element, axisValue(plan.axes[a], steps[a])};
        if (!applyFieldEdit(edit, error)) return false;
    }
    {
        HarmonicCountScope harmonics(maxHarmonics);
        runCalculation();
    }
    storeTotalConsumption();
    variantComfortKnown = false;
    variantIndicatorsKnown = false;

    // The varied values as the edits stored them: what the calculation derives from
    // them (a mean of the skin summarised again) belongs in the columns.
    row.clear();
    for (int a = 0; a < axes; ++a) {
        row += ',';
        appendNumber(row, plan.axes[a].element, axisValue(plan.axes[a], steps[a]));
    }
    std::string missing;
    for (const SweepColumn& column : plan.columns) {
        row += ',';
        const double value = column.standard >= 0 ? standardColumns[column.standard].value()
                                                  : elementValue(column.element);
        if (!std::isfinite(value)) {
            if (!missing.empty()) missing += ' ';
            missing += column.name;
            continue;
        }
        if (column.standard >= 0)
            appendFloat(row, static_cast<float>(value));
        else
            appendNumber(row, column.element, value);
    }
    row += ',';
    row += missing;
    row += '\n';
    return true;
}

std::string header(const SweepPlan& plan) {
    std::string text = "variant";
    for (const SweepAxis& axis : plan.axes)
        text += "," + axis.element.name;
    for (const SweepColumn& column : plan.columns)
        text += "," + column.name;
    return text + "," + markColumn + "\n";
}

// The bar on standard error, redrawn at most ten times a second.
class ProgressBar {
  public:
    ProgressBar(bool shown, long long total) : shown_(shown), total_(total) {}
    void update(long long done) {
        if (!shown_) return;
        const auto now = std::chrono::steady_clock::now();
        if (done < total_ && now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        constexpr int width = 40;
        const int filled = total_ > 0 ? static_cast<int>(width * done / total_) : width;
        std::fprintf(stderr, "\rsweep [%.*s%*s] %lld/%lld", filled,
                     "########################################", width - filled, "", done, total_);
        if (done == total_) std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    // A sweep that stops before its end: the message that says why starts a line.
    void interrupt() {
        if (shown_ && last_ != std::chrono::steady_clock::time_point{}) std::fputc('\n', stderr);
    }

  private:
    bool shown_;
    long long total_;
    std::chrono::steady_clock::time_point last_{};
};

// The variant of position m of the shard.
long long variantOf(const SweepPlan& plan, long long m) {
    return plan.shard - 1 + m * plan.shards;
}

// What ended a sweep before its last row, as the message says it, with the rows written.
std::string stoppedText(const SweepRows& rows, long long positions) {
    return std::to_string(rows.written()) + " of " + std::to_string(positions) +
           " rows written, each whole";
}

// Counts a row whose columns gave no number (its mark column is not empty).
void countIncomplete(const std::string& row, SweepOutcome& outcome) {
    if (row[row.size() - 2] != ',') ++outcome.incomplete;
}

// True when a signal came or a write failed: the sweep stops at once.
bool mustStop(const SweepRows& rows, const SweepSignals& signals) {
    return rows.failed() || signals.received() != 0;
}

// Once the rows are written out: true when a failed write or a signal stopped the sweep,
// with the reason and the rows written in error.
bool stopped(SweepRows& rows, const SweepSignals& signals, long long positions,
             SweepOutcome& outcome, std::string& error) {
    rows.flush();
    if (rows.failed()) {
        error = "cannot write the rows to the output: " + rows.failure() + " (" +
                stoppedText(rows, positions) + ")";
        return true;
    }
    if (const int signal = signals.received()) {
        outcome.stopSignal = signal;
        error = "the sweep was stopped by " + signalName(signal) + " (" +
                stoppedText(rows, positions) + ")";
        return true;
    }
    return false;
}

bool runHere(const SweepPlan& plan, long long positions, SweepRows& rows,
             const SweepSignals& signals, SweepOutcome& outcome, std::string& error) {
    ProgressBar bar(plan.progress, positions);
    std::string row;
    for (long long m = 0; m < positions && !mustStop(rows, signals); ++m) {
        const long long variant = variantOf(plan, m);
        std::string why;
        if (!computeVariant(plan, variant, row, why)) {
            error = "variant " + std::to_string(variant) + ": " + why;
            return false;
        }
        countIncomplete(row, outcome);
        rows.row(variant, row);
        bar.update(m + 1);
    }
    if (!stopped(rows, signals, positions, outcome, error)) return true;
    bar.interrupt();
    return false;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// What the workers share: the next position to take, and the first position whose
// edit was refused (positions while there is none), past which no worker goes.
struct SharedCounters {
    std::atomic<long long> next;
    std::atomic<long long> stop;
};

// The line a worker sends last, once it has no more positions to take: a pipe that closes
// without it closed because its worker died.
constexpr std::string_view endLine = "#end\n";

// A worker: takes runs of positions from the shared counter until none is left and
// sends "position row" lines, or "position !message" for a refused edit, to the parent,
// then the end line. Every position before the first refused one is computed, so the
// refusal reported is the first whatever the number of workers.
[[noreturn]] void work(const SweepPlan& plan, SharedCounters* shared, long long run, int fd) {
    std::string batch, row, why;
    bool sent = true;
    for (;;) {
        const long long first = shared->next.fetch_add(run);
        const long long end = shared->stop.load();
        if (first >= end) break;
        const long long last = first + run < end ? first + run : end;
        batch.clear();
        bool refused = false;
        for (long long m = first; m < last && !refused && m < shared->stop.load(); ++m) {
            batch += std::to_string(m);
            if (computeVariant(plan, variantOf(plan, m), row, why)) {
                batch += row;
            } else {
                batch += " !" + why + "\n";
                refused = true;
                for (long long stop = shared->stop.load();
                     m < stop && !shared->stop.compare_exchange_weak(stop, m);) {
                }
            }
        }
        sent = writeAll(fd, batch);
        if (!sent || refused) break;
    }
    if (sent) writeAll(fd, std::string(endLine));
    close(fd);
    _exit(0);
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;  // bytes read after the last whole line
    bool ended = false;   // its end line came
};

// How a worker process ended, as a message says it.
std::string workerEnd(int status) {
    if (WIFSIGNALED(status)) return "killed by " + signalName(WTERMSIG(status));
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    return "stopped";
}

bool runWorkers(const SweepPlan& plan, int jobs, long long positions, SweepRows& rows,
                SweepSignals& signals, SweepOutcome& outcome, std::string& error) {
    void* memory = mmap(nullptr, sizeof(SharedCounters), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        error = std::string("cannot share the variant counter: ") + std::strerror(errno);
        return false;
    }
    auto* shared = new (memory) SharedCounters{{0}, {positions}};
    // Runs short enough that the workers end together, long enough to cost nothing.
    long long run = positions / (static_cast<long long>(jobs) * 32);
    run = run < 1 ? 1 : run > 16 ? 16 : run;

    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t parent = getpid();
    std::vector<Worker> workers(static_cast<std::size_t>(jobs));
    for (Worker& worker : workers) {
        int ends[2];
        if (pipe(ends) != 0) {
            error = std::string("cannot start a worker: ") + std::strerror(errno);
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(ends[0]);
            for (const Worker& other : workers)
                if (other.fd >= 0) close(other.fd);
            signals.becomeWorker();
            // A worker ends with its parent.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            work(plan, shared, run, ends[1]);
        }
        close(ends[1]);
        if (pid < 0) {
            close(ends[0]);
            error = std::string("cannot start a worker: ") + std::strerror(errno);
            break;
        }
        worker.pid = pid;
        worker.fd = ends[0];
    }
    // The workers that did start share out every variant between them.
    if (!error.empty() && workers.front().pid > 0) error.clear();

    ProgressBar bar(plan.progress, positions);
    std::map<long long, std::string> waiting;  // rows that came before their turn
    long long written = 0;
    std::string refusal;
    long long refusedAt = -1;
    const Worker* lost = nullptr;  // a worker whose pipe closed before its end line
    char buffer[65536];
    while (!lost && !mustStop(rows, signals)) {
        std::vector<pollfd> watched;
        for (const Worker& worker : workers)
            if (worker.fd >= 0) watched.push_back({worker.fd, POLLIN, 0});
        if (watched.empty()) break;
        if (signals.wakeDescriptor() >= 0) watched.push_back({signals.wakeDescriptor(), POLLIN, 0});
        const int ready = poll(watched.data(), watched.size(), -1);
        if (mustStop(rows, signals)) break;
        if (ready < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot wait for the workers: ") + std::strerror(errno);
            break;
        }
        for (const pollfd& event : watched) {
            if (!(event.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker* worker = nullptr;
            for (Worker& w : workers)
                if (w.fd == event.fd) worker = &w;
            if (!worker) continue;
            const ssize_t n = read(event.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                close(worker->fd);
                worker->fd = -1;
                if (!worker->ended) lost = worker;
                continue;
            }
            worker->pending.append(buffer, static_cast<std::size_t>(n));
            std::size_t start = 0;
            for (std::size_t end; (end = worker->pending.find('\n', start)) != std::string::npos;
                 start = end + 1) {
                const char* line = worker->pending.data() + start;
                const char* lineEnd = worker->pending.data() + end;
                if (std::string_view(line, end + 1 - start) == endLine) {
                    worker->ended = true;
                    continue;
                }
                long long m = 0;
                const char* afterNumber = std::from_chars(line, lineEnd, m).ptr;
                if (lineEnd - afterNumber >= 2 && afterNumber[0] == ' ' && afterNumber[1] == '!') {
                    if (refusedAt < 0 || m < refusedAt) {
                        refusedAt = m;
                        refusal.assign(afterNumber + 2, lineEnd);
                    }
                    continue;
                }
                waiting.emplace(m, std::string(afterNumber, lineEnd + 1));
            }
            worker->pending.erase(0, start);
            for (auto it = waiting.begin(); it != waiting.end() && it->first == written;
                 it = waiting.erase(it)) {
                countIncomplete(it->second, outcome);
                rows.row(variantOf(plan, written), it->second);
                ++written;
            }
            bar.update(written);
            if (mustStop(rows, signals)) break;
        }
    }
    // A sweep that stops ends the workers still at it; they hold nothing worth keeping.
    const bool stopping = lost || mustStop(rows, signals);
    if (stopping)
        for (const Worker& worker : workers)
            if (worker.pid > 0 && worker.fd >= 0) kill(worker.pid, SIGKILL);
    std::string lostEnd;
    bool failedWorker = false;
    for (Worker& worker : workers) {
        if (worker.pid < 0) continue;
        int status = 0;
        while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (worker.fd >= 0) close(worker.fd);
        if (&worker == lost) lostEnd = workerEnd(status);
        if (!stopping && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) failedWorker = true;
    }
    munmap(memory, sizeof(SharedCounters));
    if (stopping) bar.interrupt();
    if (stopped(rows, signals, positions, outcome, error)) return false;
    if (refusedAt >= 0) {
        error = "variant " + std::to_string(variantOf(plan, refusedAt)) + ": " + refusal;
        return false;
    }
    if (lost) {
        error = "a worker process was " + lostEnd +
                " before its variants were done; the sweep stopped (" +
                stoppedText(rows, positions) + ")";
        return false;
    }
    if (!error.empty()) return false;
    if (failedWorker || written != positions) {
        error = "a worker process stopped before its variants were done (" +
                stoppedText(rows, positions) + ")";
        return false;
    }
    return true;
}

}  // namespace

bool parseSweepAxis(std::string_view text, SweepAxis& axis, std::string& error) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = quoted(text) + " is no variation: write NAME=FROM:TO:STEPS";
        return false;
    }
    if (!parseFieldElement(text.substr(0, equals), axis.element, error)) return false;
    if (!isEditable(axis.element, error)) return false;
    std::string_view rest = text.substr(equals + 1);
    const std::size_t colon1 = rest.find(':');
    const std::size_t colon2 =
        colon1 == std::string_view::npos ? colon1 : rest.find(':', colon1 + 1);
    if (colon2 == std::string_view::npos) {
        error = axis.element.name + ": write the variation as FROM:TO:STEPS";
        return false;
    }
    std::string why;
    double steps = 0.0;
    if (!parseEditNumber(rest.substr(0, colon1), axis.from, why) ||
        !parseEditNumber(rest.substr(colon1 + 1, colon2 - colon1 - 1), axis.to, why) ||
        !parseEditNumber(rest.substr(colon2 + 1), steps, why)) {
        error = axis.element.name + ": " + why;
        return false;
    }
    if (steps < 1.0 || steps > 1000000.0 || steps != std::floor(steps)) {
        error = axis.element.name + ": STEPS is a whole number of values, at least 1";
        return false;
    }
    axis.steps = static_cast<int>(steps);
    if (axis.steps == 1 && axis.from != axis.to) {
        error = axis.element.name + ": one step takes one value (FROM equal to TO)";
        return false;
    }
    return true;
}

double axisValue(const SweepAxis& axis, int i) {
    if (axis.steps <= 1 || i == 0) return axis.from;
    if (i == axis.steps - 1) return axis.to;
    return axis.from + (axis.to - axis.from) * i / (axis.steps - 1);
}

bool parseSweepColumns(std::string_view list, std::vector<SweepColumn>& columns,
                       std::string& error) {
    columns.clear();
    if (list.empty()) {
        for (int i = 0; i < static_cast<int>(std::size(standardColumns)); ++i)
            columns.push_back({standardColumns[i].name, i, {}});
        return true;
    }
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        SweepColumn column;
        column.name = std::string(name);
        for (int i = 0; i < static_cast<int>(std::size(standardColumns)); ++i)
            if (name == standardColumns[i].name) column.standard = i;
        if (column.standard < 0) {
            std::string why;
            if (!parseFieldElement(name, column.element, why)) {
                std::string names;
                for (const StandardColumn& standard : standardColumns)
                    names += std::string(names.empty() ? "" : ", ") + standard.name;
                error = "--columns: " + why + " (a column is one of " + names +
                        " or a number of the record)";
                return false;
            }
        }
        columns.push_back(column);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return true;
}

long long variantCount(const std::vector<SweepAxis>& axes) {
    long long count = 1;
    for (const SweepAxis& axis : axes) {
        if (count > (1LL << 62) / axis.steps) return 0;
        count *= axis.steps;
    }
    return count;
}

bool runSweep(const SweepPlan& plan, int out, SweepOutcome& outcome, std::string& error) {
    outcome = {};
    if (plan.axes.size() > 16) {
        error = "a sweep varies at most 16 fields";
        return false;
    }
    const long long count = variantCount(plan.axes);
    if (count == 0) {
        error = "the sweep has too many variants to count";
        return false;
    }
    for (const FieldEdit& edit : plan.sets)
        if (!applyFieldEdit(edit, error)) return false;
    // Every value of every axis is checked on the edited project before any variant
    // runs; a range that follows another varied field is checked again in each variant.
    for (const SweepAxis& axis : plan.axes)
        for (int i = 0; i < axis.steps; ++i)
            if (std::string why; !checkFieldEdit({axis.element, axisValue(axis, i)}, why)) {
                error = "--vary " + why;
                return false;
            }
    std::memcpy(&baseRecord, &project, sizeof project);
    baseExtras = projectExtras;
    baseShapeChanged = shapeChanged;

    const long long first = plan.shard - 1;
    const long long positions = first < count ? (count - first + plan.shards - 1) / plan.shards : 0;
    outcome.variants = positions;
    SweepSignals signals;
    SweepRows rows(out);
    // The header goes out at once: an output that takes nothing stops the sweep before
    // any variant is computed.
    rows.header(header(plan));
    rows.flush();
    const int jobs = plan.jobs < positions ? plan.jobs : static_cast<int>(positions);
    const bool ok = !stopped(rows, signals, positions, outcome, error) &&
                    (jobs <= 1 ? runHere(plan, positions, rows, signals, outcome, error)
                               : runWorkers(plan, jobs, positions, rows, signals, outcome, error));
    outcome.written = rows.written();
    return ok;
}

int availableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}
