/*
 * Runs the record classes, their links and the settings table against real SQLite databases. The
 * fixture maps Pet fields to columns and creates the table by hand, while people stays unconnected
 * until a test connects it. Both classes go through the same QZDB, which shares a connection per
 * file, so closing or replacing the database through one affects the other. The later tests go
 * below the classes, to prepared statements and locks.
 */
#include "StoreFixture.hpp"
#include "qzkivolibrary/storage/QZSettingsDB.hpp"
#include "qzkivolibrary/storage/sql/PersistentLinks.hpp"
#include "qzkivolibrary/storage/sql/QZDB.hpp"

namespace qz::test {
namespace {

using namespace testing;

// An unset field is left out of a save, while a note that is set but holds nothing writes NULL;
// that is why note has two layers.
struct Pet : PersistentRecord<> {
    std::optional<std::string> name;
    std::optional<double> weight;
    std::optional<bool> tame;
    std::optional<Json> toys;
    std::optional<Nullable<std::string>> note;
    // Not mapped with has_p like the others; the link test hands it to HasOne.
    std::optional<std::string> owner;
};

struct Person : PersistentRecord<std::string> {
    std::vector<Pet> newPets;
};

struct PersistentClassTest : Test, StoreFixture {
    PersistentClassTest() {
        pets.has_p("name", &Pet::name);
        pets.has_p("weight", &Pet::weight);
        pets.has_p("tame", &Pet::tame);
        pets.has_p("toys", &Pet::toys);
        pets.has_p("note", &Pet::note);
        pets.establish_connection(db.path());
        pets.execute(
            "CREATE TABLE zoo_pet (id INTEGER PRIMARY KEY, name CHAR, weight REAL, tame CHAR, toys CHAR, "
            "note CHAR, "
            "people_login CHAR)");
    }

    Pet createPet(std::string name, double weight = 1) {
        return pets.create(Pet{{}, std::move(name), weight});
    }

    // Declared before the classes that refer to it, so it is built before them and destroyed after
    // them.
    QZDB db{files};
    PersistentClass<Pet> pets{db, "Zoo.Pet"};
    PersistentClass<Person> people{db, "Person", {.primary_key = "login", .table_name = "People"}};
};

TEST_F(PersistentClassTest, InsertsThenUpdatesEachKindOfField) {
    Pet pet{{}, "\"Rex\" 'the' ]] [", 2.5, false, oldPark, Nullable<std::string>{"bites"}};
    EXPECT_EQ(pets.save(pet), 1);
    EXPECT_EQ(pets.nrows("SELECT tame FROM zoo_pet").at(0).at("tame"), SqlValue("false"));
    EXPECT_EQ(pets.find(1).value().note.value().value, "bites");

    pet.weight.reset();
    pet.note.emplace();
    // The first save gave pet its id, so this one updates the same row: weight is unset and the
    // column keeps 2.5, note holds nothing and the column is cleared.
    pets.save(pet);

    EXPECT_EQ(pets.getNumberOfRow(), 1);
    const Pet stored = pets.find(1).value();
    EXPECT_EQ(stored.name, pet.name);
    EXPECT_EQ(stored.weight, 2.5);
    EXPECT_EQ(stored.tame, false);
    EXPECT_EQ(stored.toys.value(), oldPark);
    EXPECT_FALSE(stored.note);

    // A stored text that does not parse as JSON fails the whole find; the row is not skipped.
    pets.execute("UPDATE zoo_pet SET toys = '{'");
    EXPECT_THROW(std::ignore = pets.find(), std::runtime_error);
}

TEST_F(PersistentClassTest, FindsCountsAndDeletes) {
    EXPECT_EQ(pets.getNumberOfRow(), 0);
    Pet rex = createPet("Rex", 30);
    createPet("Tom", 4);

    EXPECT_THAT(pets.findWhere("weight < ?", {10.0}), ElementsAre(Field(&Pet::name, "Tom")));
    EXPECT_THAT(pets.find_by("name", "Rex"), SizeIs(1));
    // The text is compared as one value, so the quotes in it cannot extend the condition.
    EXPECT_THAT(pets.find_by("name", "x' OR '1' = '1"), IsEmpty());
    // In SQL a comparison with NULL is true for no row, so the call is refused instead of finding
    // nothing.
    EXPECT_THAT([&] { return pets.find_by("name", SqlNull{}); },
                ThrowsMessage<std::exception>("Cannot find without a value"));
    EXPECT_EQ(pets.getNumberOfRow("weight > 10"), 1);

    pets.remove(rex);
    EXPECT_THAT(pets.find(), ElementsAre(Field(&Pet::name, "Tom")));
}

TEST_F(PersistentClassTest, ClassesShareTheConnectionOfTheirFile) {
    EXPECT_THAT([&] { people.execute("SELECT 1"); },
                ThrowsMessage<std::exception>("No connection for class Person"));
    EXPECT_THAT([&] { people.establish_connection(root.path() / "no/such.db"); },
                ThrowsMessage<SqlError>(StartsWith("Failed to establish_connection: Code: 14")));
    // The fixture's people already holds the class name Person in this db, and a second table of
    // that name is an error.
    EXPECT_THROW(PersistentTable(db, "Person"), std::logic_error);

    EXPECT_EQ(&people.establish_connection(db.path()), pets.connection());
    // Closing through one class drops the connection for both, yet pets can still run: its next
    // execute opens the file again, and people then has a connection too.
    people.close_connection();
    EXPECT_EQ(pets.connection(), nullptr);

    std::string traced;
    db.trace = [&](auto mark, auto statement) { traced = fmt::format("{} {}", mark, statement); };
    EXPECT_THAT([&] { pets.execute("nonsense"); },
                ThrowsMessage<SqlError>("exec failed: 1 - SQL logic error"));
    EXPECT_EQ(traced, "# nonsense");
    EXPECT_NE(people.connection(), nullptr);
}

TEST_F(PersistentClassTest, LinksRecordsBothWays) {
    people.establish_connection(db.path());
    people.execute("CREATE TABLE people (login TEXT PRIMARY KEY)");
    const HasOne ownerOf(pets, people, &Pet::owner);
    const HasMany petsOf(ownerOf, &Person::newPets);

    const Pet stray = createPet("Stray");
    // The new pets are saved along with ann and take ids 2 and 3 after the stray. The returned
    // record no longer lists them, so saving it again has no pets left to insert.
    const Person ann = people.create(Person{{"ann"}, {Pet{{}, "Rex"}, Pet{{}, "Tom"}}});

    EXPECT_THAT(ann.newPets, IsEmpty());
    EXPECT_THAT(petsOf.get(ann), ElementsAre(Field(&Pet::name, "Rex"), Field(&Pet::name, "Tom")));
    EXPECT_EQ(ownerOf.get(pets.find(2).value()).value().id, "ann");
    EXPECT_FALSE(ownerOf.get(stray));
}

TEST_F(PersistentClassTest, ADefaultDatabaseReplacesTheOpenOne) {
    createPet("Rex");
    // The copy is taken while the table holds Rex alone, so the count of 1 at the end shows that
    // the seed took the place of the open database.
    root.write("resources/seed.db", contentsOf("data.db"));
    createPet("Tom");

    EXPECT_FALSE(db.copyDefaultDB(engine::Directory::Resources, "missing.db"));
    EXPECT_EQ(pets.getNumberOfRow(), 2);
    EXPECT_TRUE(db.copyDefaultDB(engine::Directory::Resources, "seed.db"));
    EXPECT_EQ(pets.getNumberOfRow(), 1);
}

TEST_F(PersistentClassTest, SyncsAsTheFileSystemDoes) {
    const auto synchronous = [](QZDB& of) {
        return of.connect(of.path()).run("PRAGMA synchronous").at(0).begin()->second;
    };
    engine::FileSystem durableFiles({.documents = root.path()});
    QZDB durable(durableFiles);
    // In SQLite 0 stands for OFF and 2 for FULL. The setting belongs to a connection, so it is
    // asked of each database's own.
    EXPECT_EQ(synchronous(db), SqlValue(std::int64_t{0}));
    EXPECT_EQ(synchronous(durable), SqlValue(std::int64_t{2}));
}

// A connection keeps its statements prepared between runs; a run must not see what an earlier run of the same
// text left behind.
TEST_F(PersistentClassTest, AStatementRunAgainStartsAfresh) {
    for (const char* name : {"Rex", "Tom", "Kit"}) createPet(name);
    SqlConnection& connection = db.connect(db.path());
    const std::string byName = "SELECT name FROM zoo_pet WHERE name = ? OR ? IS NULL ORDER BY id";

    // The same text again, from within its own run, is a statement of its own.
    std::vector<std::string> pairs;
    // With one shared statement the inner run would reset the outer loop. Here each outer row sees
    // all 3 inner rows and the loop still goes on to the next name.
    connection.forEachRow("SELECT name FROM zoo_pet ORDER BY id", [&](SqlRow outer) {
        const auto inner = connection.run("SELECT name FROM zoo_pet ORDER BY id");
        pairs.push_back(std::get<std::string>(outer.at("name")) + std::to_string(inner.size()));
    });
    EXPECT_THAT(pairs, ElementsAre("Rex3", "Tom3", "Kit3"));

    // Values not given are NULL, not those of the last run.
    EXPECT_THAT(connection.run(byName, {std::string("Tom"), std::string("Tom")}), SizeIs(1));
    // With both values NULL the second condition holds for every row; a leftover Tom would give 1
    // row.
    EXPECT_THAT(connection.run(byName), SizeIs(3));

    // A run stopped after its first row, or by a failure, holds no lock: another connection may write.
    const auto stop = [](SqlRow) { throw std::runtime_error("stop"); };
    EXPECT_THROW(connection.forEachRow("SELECT name FROM zoo_pet ORDER BY id", stop), std::runtime_error);
    SqlConnection other(db.path(), false);
    EXPECT_NO_THROW(other.run("INSERT INTO zoo_pet (name) VALUES ('Max')"));
    EXPECT_THAT(connection.run(byName), SizeIs(4));
}

TEST(QZSettingsDBTest, KeepsOnlyItsConfiguredKeys) {
    SqlConnection connection(":memory:", false);
    QZSettingsDB settings(connection, {{"name", "nobody"}, {"it's", "a'b"}}, true);
    settings.save("name", "x'; DROP TABLE settings; --");
    // Running init after a save must not put the default "nobody" back over the stored value.
    settings.init();

    EXPECT_EQ(settings.load("name"), "x'; DROP TABLE settings; --");
    EXPECT_EQ(settings.load("it's"), "a'b");
    EXPECT_EQ(printedBy([&] { settings.save("other", "1"); }),
              "ERROR: [QZSettings DB] Key: other not found. Verify config file.\n");
    // The unknown key was reported and not stored, so loading it finds nothing.
    EXPECT_FALSE(settings.load("other"));
}

}  // namespace
}  // namespace qz::test
