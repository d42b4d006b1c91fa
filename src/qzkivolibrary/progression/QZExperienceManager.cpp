/*
 * Keeps one subject's level and the experience earned within it, turns surplus experience into
 * levels and announces both. The manager holds the rules and reaches storage through an
 * `ExperienceModel`, which a factory builds from the manager's params: one kind lives in a
 * settings record, the other in a database row. Both load in their constructor, and their setters
 * touch memory alone until `save`. The factories capture their storage by reference, so it must
 * outlive them and the models they build.
 */
#include "qzkivolibrary/progression/QZExperienceManager.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

namespace qz {
namespace {

// Construction writes nothing: a subject without a record has the initial level and 0 experience
// in memory until the first `save`.
class SettingsModel final : public ExperienceModel {
public:
    SettingsModel(QZSettingsFile& settings, const ExperienceManagerParams& params)
        : settings_(settings), key_(params.id), level_(params.initialLevel) {
        const auto stored = settings_.readAs(key_, [](const Json& record) {
            return std::pair(requiredField<int>(record, "level"),
                             requiredField<double>(record, "experience"));
        });
        if (stored) std::tie(level_, experience_) = *stored;
    }

    [[nodiscard]] double getExperience() const override { return experience_; }
    void setExperience(double experience) override { experience_ = experience; }
    [[nodiscard]] int getLevel() const override { return level_; }
    void setLevel(int level) override { level_ = level; }
    void save() override {
        settings_.write(key_, Json{{"level", level_}, {"experience", jsonNumber(experience_)}});
    }

private:
    QZSettingsFile& settings_;
    std::string key_;
    int level_;
    double experience_ = 0;
};

class DatabaseModel final : public ExperienceModel {
public:
    DatabaseModel(PersistentClass<QZExperienceSave>& records, ErrorSink& errors,
                  const ExperienceManagerParams& params)
        : records_(records) {
        std::size_t used = 0;
        // `stoll` stops at the first character that is no digit, so "12ab" gives 12 with `used` 2
        // against a size of 4 and is refused below. An id without a leading number, or with one
        // too large, already throws here.
        const std::int64_t id = std::stoll(params.id, &used);
        if (used != params.id.size())
            throw std::invalid_argument("ERROR : ExperienceManager : the id of a row must be a number");
        std::optional<QZExperienceSave> found;
        try {
            found = records_.find(id);
        } catch (const std::runtime_error& error) {
            // A `SqlError` goes on to the caller before anything is set aside; other runtime
            // errors are taken as a damaged row.
            if (dynamic_cast<const SqlError*>(&error)) throw;
            // `setAside` runs while the message is built, so the row has moved before the report
            // is sent. `found` stays empty, and the next step makes a new row under the same id.
            errors.sendErrorHit(fmt::format("ExperienceManager: row {} of '{}' is damaged ({}); kept in '{}'",
                                            id, records_.tableName(), error.what(), setAside(id)));
        }
        if (!found) {
            found = QZExperienceSave{{.id = id}, static_cast<double>(params.initialLevel), 0.0};
            records_.save(*found);
        }
        record_ = *found;
    }

    [[nodiscard]] double getExperience() const override { return record_.experience.value_or(0); }
    void setExperience(double experience) override { record_.experience = experience; }
    // A null column reads as level 1, whatever the initial level, and the cast drops a fraction:
    // 3.7 gives 3.
    [[nodiscard]] int getLevel() const override { return static_cast<int>(record_.level.value_or(1)); }
    void setLevel(int level) override { record_.level = level; }
    void save() override { records_.save(record_); }

private:
    /// Moves the row as it is into the damaged table, made with the same columns without their types, and
    /// answers that table's name.
    std::string setAside(std::int64_t id) {
        const std::string damaged = records_.tableName() + "-damaged";
        // `WHERE 0` selects no row, so this takes over just the columns. The copy below comes
        // before the delete, so the values are in the second table when they leave the first.
        records_.execute(fmt::format("CREATE TABLE IF NOT EXISTS `{}` AS SELECT * FROM `{}` WHERE 0", damaged,
                                     records_.tableName()));
        records_.execute(fmt::format("INSERT INTO `{}` SELECT * FROM `{}` WHERE `{}` = ?", damaged,
                                     records_.tableName(), records_.primaryKey()),
                         {SqlValue(id)});
        records_.execute(
            fmt::format("DELETE FROM `{}` WHERE `{}` = ?", records_.tableName(), records_.primaryKey()),
            {SqlValue(id)});
        return damaged;
    }

    PersistentClass<QZExperienceSave>& records_;
    QZExperienceSave record_;
};

}  // namespace

// `signals_` reads `params_.id`, which relies on `params_` being declared before it in the class.
// The checks precede the factory call, so a model is built only for params with an id and an
// experience function.
QZExperienceManager::QZExperienceManager(QZNotification& bus, AnalyticsSink& analytics,
                                         const ExperienceModelFactory& model, ExperienceManagerParams params)
    : bus_(bus), analytics_(analytics), params_(std::move(params)), signals_(params_.id) {
    if (!model) throw std::invalid_argument("ERROR : ExperienceManager : Missing persistentModel");
    if (params_.id.empty())
        throw std::invalid_argument("ERROR : ExperienceManager : Missing ExperienceManager id");
    if (!params_.experienceFunction) {
        throw std::invalid_argument("ERROR : ExperienceManager : Missing experienceFunction");
    }
    model_ = model(params_);
}

void QZExperienceManager::setLevel(int level) {
    const int old = model_->getLevel();
    // Saved before the announcements, so a listener that asks the manager finds the new level and
    // 0 experience. Going from 2 to 5 announces three times, each with 5; going down or staying
    // announces nothing but still clears the experience.
    model_->setLevel(level);
    model_->setExperience(0);
    model_->save();
    for (int gained = old + 1; gained <= level; ++gained) {
        bus_.notify(signals_.levelChanged, level);
        if (params_.analyticsEventAction) {
            analytics_.sendEventHit("QZ-Experience", *params_.analyticsEventAction, std::to_string(level),
                                    level);
        }
    }
}

// With 100 * level as the experience function, level 3 and 40 experience give 40 + 100 + 200 =
// 340.
double QZExperienceManager::getAccumulatedExperience() const {
    double accumulated = getExperience();
    for (int level = 1; level < getLevel(); ++level) accumulated += params_.experienceFunction(level);
    return accumulated;
}

void QZExperienceManager::setExperience(double experience) {
    model_->setExperience(experience);
    update(true);
}

// If levels 1 and 2 need 100 and 200, an experience of 350 at level 1 becomes 250 at level 2, then
// 50 at level 3.
void QZExperienceManager::update(bool dispatchExperienceNotification) {
    // One pass per level gained, where each level-up would have started the update again.
    for (;;) {
        if (model_->getExperience() < 0) {
            model_->setExperience(0);
            dispatchExperienceNotification = true;
            continue;
        }
        // At the highest level the surplus is kept and saved, and the return skips the experience
        // signal. This check also ends the loop if the experience function keeps answering 0.
        if (isMaxed()) {
            model_->save();
            return;
        }
        const double need = params_.experienceFunction(getLevel());
        if (model_->getExperience() < need) break;
        // Taken before the level-up, since `setLevel` clears the experience; the remainder is put
        // back afterwards.
        const double excess = model_->getExperience() - need;
        increaseLevel();
        model_->setExperience(excess);
        dispatchExperienceNotification = true;
    }
    model_->save();
    if (dispatchExperienceNotification) {
        bus_.notify(signals_.experienceChanged,
                    ExperienceChange{getExperience(), getLevel(), params_.experienceFunction(getLevel())});
    }
}

ExperienceModelFactory experienceInSettings(QZSettingsFile& settings) {
    return [&settings](const ExperienceManagerParams& params) {
        return std::make_unique<SettingsModel>(settings, params);
    };
}

QZExperienceSaveModel::QZExperienceSaveModel(QZDB& db, std::string name, PersistentOptions options)
    : records_(db, std::move(name), std::move(options)) {
    records_.has_p("level", &QZExperienceSave::level);
    records_.has_p("experience", &QZExperienceSave::experience);
}

// An existing table is left as it is, so opening the same file again keeps its rows.
void QZExperienceSaveModel::open(const std::filesystem::path& path) {
    records_.establish_connection(path);
    records_.execute(
        fmt::format("CREATE TABLE IF NOT EXISTS `{}` (`{}` INTEGER PRIMARY KEY, `level` NUMERIC, "
                    "`experience` NUMERIC)",
                    records_.tableName(), records_.primaryKey()));
}

ExperienceModelFactory experienceInDatabase(QZExperienceSaveModel& model, ErrorSink& errors) {
    return [&model, &errors](const ExperienceManagerParams& params) {
        return std::make_unique<DatabaseModel>(model.records(), errors, params);
    };
}

}  // namespace qz
