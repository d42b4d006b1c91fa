#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "qzkivolibrary/core/Required.hpp"
#include "qzkivolibrary/core/Signal.hpp"
#include "qzkivolibrary/storage/sql/PersistentClass.hpp"

namespace qz {

class AnalyticsSink;
class ErrorSink;
class QZDB;
class QZNotification;
class QZSettingsFile;

/// Where a subject's level and experience within it are kept. Every setter is followed by `save`.
class ExperienceModel {
public:
    ExperienceModel() = default;
    ExperienceModel(const ExperienceModel&) = delete;
    ExperienceModel& operator=(const ExperienceModel&) = delete;
    virtual ~ExperienceModel() = default;

    [[nodiscard]] virtual double getExperience() const = 0;
    virtual void setExperience(double experience) = 0;
    [[nodiscard]] virtual int getLevel() const = 0;
    virtual void setLevel(int level) = 0;
    virtual void save() = 0;
};

struct ExperienceManagerParams {
    /// Names the subject: the first word of its signals, and its key or its row.
    std::string id;
    int initialLevel = 1;
    /// The highest level that experience reaches.
    Required<int> maxLevel;
    /// The experience that completes a level.
    std::function<double(int level)> experienceFunction;
    /// When set, each level gained is sent to analytics with this action.
    std::optional<std::string> analyticsEventAction{};
};

using ExperienceModelFactory =
    std::function<std::unique_ptr<ExperienceModel>(const ExperienceManagerParams&)>;

struct ExperienceChange {
    double experience = 0;
    int level = 0;
    double experienceForNextLevel = 0;
};

/// The two signals of a subject, each under its id.
struct ExperienceSignals {
    explicit ExperienceSignals(const std::string& id)
        : levelChanged(SignalPath{id, "QZExperienceLevelChanged"}),
          experienceChanged(SignalPath{id, "QZExperienceExperienceChanged"}) {}

    /// With the level now current.
    Signal<void(int level)> levelChanged;
    Signal<void(const ExperienceChange&)> experienceChanged;
};

/// A level and the experience earned within it, which starts again from 0 at each level, for one subject.
class QZExperienceManager {
public:
    /// Throws `std::invalid_argument` without an id or an experience function.
    QZExperienceManager(QZNotification& bus, AnalyticsSink& analytics, const ExperienceModelFactory& model,
                        ExperienceManagerParams params);

    [[nodiscard]] const ExperienceSignals& signals() const { return signals_; }

    [[nodiscard]] int getLevel() const { return model_->getLevel(); }
    /// Any level; the experience becomes 0. Each level gained is announced, each with the level reached.
    void setLevel(int level);
    void increaseLevel() { setLevel(getLevel() + 1); }
    [[nodiscard]] double getExperience() const { return model_->getExperience(); }
    [[nodiscard]] double getExperienceForLevel(int level) const { return params_.experienceFunction(level); }
    /// What the levels below completed, and the experience within this one.
    [[nodiscard]] double getAccumulatedExperience() const;
    void setExperience(double experience);
    /// The amount may be negative; the experience never falls below 0.
    void increaseExperience(double experience) { setExperience(getExperience() + experience); }
    [[nodiscard]] bool isMaxed() const { return getLevel() >= params_.maxLevel; }
    [[nodiscard]] int getMaxLevel() const { return params_.maxLevel; }
    void reset() { setLevel(params_.initialLevel); }
    /// Levels up as often as the experience completes the level. At the highest level it keeps growing.
    void update(bool dispatchExperienceNotification);

private:
    QZNotification& bus_;
    AnalyticsSink& analytics_;
    ExperienceManagerParams params_;
    ExperienceSignals signals_;
    std::unique_ptr<ExperienceModel> model_;
};

/// The record `{level, experience}` under the settings key of the subject's id.
[[nodiscard]] ExperienceModelFactory experienceInSettings(QZSettingsFile& settings);

struct QZExperienceSave : PersistentRecord<> {
    std::optional<double> level{};
    std::optional<double> experience{};
};

/// The record class of experience rows, in the table "qzexperiencesave" unless told another.
class QZExperienceSaveModel {
public:
    QZExperienceSaveModel(QZDB& db, std::string name = "QZExperienceSave", PersistentOptions options = {});

    /// Binds the class to a database file and creates its table when it is missing.
    void open(const std::filesystem::path& path);
    [[nodiscard]] PersistentClass<QZExperienceSave>& records() { return records_; }

private:
    PersistentClass<QZExperienceSave> records_;
};

/// The row whose key is the subject's id, which must be a number; made at once when missing. A row whose
/// values are of the wrong type is reported, copied to the table "<table>-damaged", and read as a new one.
[[nodiscard]] ExperienceModelFactory experienceInDatabase(QZExperienceSaveModel& model, ErrorSink& errors);

}  // namespace qz
