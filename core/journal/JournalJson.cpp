/*
 * Writes games and exercises as JSON and reads them back by replaying them. The writers also store
 * figures derived from the events, such as lost moves and distances, for whoever reads the file.
 * The reader does not use those: it takes positions, moves, times and boxes, plays each move on a
 * board and works the distances out again from the given distance source. A bad field deep in the
 * document throws TBad with its JSON pointer, and ReadJournalJson turns that into an error with an
 * empty dump.
 */
#include "journal/JournalJson.h"

#include <nlohmann/json.hpp>

#include <memory>

#include "puzzle/MoveGen.h"
#include "puzzle/PositionIndex.h"
#include "puzzle/PositionText.h"

namespace kvorlan {

namespace {

using TJson = nlohmann::ordered_json;

// The latest time a file may carry: 2^53 ms, the largest whole number every JSON reader keeps.
constexpr std::int64_t LatestTime = 1LL << 53;

// These names are part of the file format: Kind compares against them when reading, so changing
// one makes files exported earlier unreadable.
const char* KindName(TEventKind kind) {
    switch (kind) {
        case TEventKind::Move: return "move";
        case TEventKind::TakeBack: return "take-back";
        case TEventKind::Hint: return "hint";
        case TEventKind::Shown: return "shown";
    }
    return "";
}

// The text written here is what Position parses again on import, so positions travel as squares
// rather than as index numbers.
std::string PositionOf(std::int32_t index) {
    TBoard board;
    IndexToPos(index, board);
    return BoardSquares(board);
}

// The moves of the line as it stands after the events.
std::vector<std::string> LineMoves(const TJournalGame& game) {
    std::vector<std::string> line;
    for (const TJournalEvent& event : game.Events) {
        if (event.Kind == TEventKind::Move || event.Kind == TEventKind::Shown) line.push_back(event.Move.Text());
        // A take-back removes the latest move still standing: move a, move b, take-back, shown c
        // leaves a and c. The empty check matters because pop_back on an empty vector is
        // undefined.
        if (event.Kind == TEventKind::TakeBack && !line.empty()) line.pop_back();
    }
    return line;
}

TJson GameObject(const TJournalGame& game) {
    const TGameSummary summary = Summarise(game);
    // A hint's before and after tell what the hinted move would do, but as it is not played its
    // lost is written as 0.
    TJson events = TJson::array();
    for (const TJournalEvent& e : game.Events)
        events.push_back({{"kind", KindName(e.Kind)}, {"move", e.Move.Text()}, {"at", e.At}, {"before", e.Before},
                          {"after", e.After}, {"lost", e.Kind == TEventKind::Hint ? 0 : e.Lost()}});
    // A game still under way gets an explicit null for ended, because ReadGame demands that the
    // field is there. The ordered JSON type keeps the fields in the order given here.
    TJson j = {{"start", PositionOf(game.Start)},
               {"origin", game.Origin == TGameOrigin::SetUp ? "set-up" : "practice"},
               {"started", game.Started},
               {"ended", game.Ended ? TJson(*game.Ended) : TJson(nullptr)},
               {"moves", LineMoves(game)},
               {"optimal", game.Optimal},
               {"made", summary.Made},
               {"lost", summary.Lost},
               {"hints", summary.Hints},
               {"shown", summary.Shown},
               {"taken_back", summary.TakenBack},
               {"solved", game.Solved},
               {"perfect", summary.Perfect},
               {"events", events}};
    return j;
}

// The fields before, after and right are for readers of the file; ReadExercise judges the move
// afresh and ignores them.
TJson ExerciseObject(const TExercise& exercise) {
    TJson answers = TJson::array();
    for (const TExerciseAnswer& a : exercise.Answers)
        answers.push_back({{"move", a.Move.Text()}, {"at", a.At}, {"before", a.Before}, {"after", a.After},
                           {"right", a.Right()}});
    return {{"position", PositionOf(exercise.Position)}, {"box", exercise.State.Box}, {"due", exercise.State.Due},
            {"updated", exercise.Updated}, {"answers", answers}};
}

// A field that is not what it must be, named by its JSON pointer.
struct TBad {
    // Used only between the reading functions and the catch in ReadJournalJson, so it does not
    // reach callers.
    TImportError Error;
};

[[noreturn]] void Bad(TImportFault fault, const std::string& where) {
    TImportError error;
    error.Fault = fault;
    error.Where = where;
    throw TBad{error};
}

// The parameter where is the pointer of the object itself, so a missing start in "/games/3" is
// reported as "/games/3/start". The result refers into the parsed document and lasts only as long
// as that does. A null value counts as present.
const TJson& Field(const TJson& object, const char* name, const std::string& where) {
    if (!object.is_object() || !object.contains(name)) Bad(TImportFault::BadValue, where + "/" + name);
    return object.at(name);
}

std::int64_t Time(const TJson& object, const char* name, const std::string& where) {
    const TJson& value = Field(object, name, where);
    // A number with a fraction or exponent is not an integer to the parser and is refused, even
    // 5.0. An unsigned value too large for 64 signed bits turns negative in get, as
    // 18446744073709551615 becomes -1, and so fails the check against 0.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > LatestTime)
        Bad(TImportFault::BadValue, where + "/" + name);
    return value.get<std::int64_t>();
}

const TJson& Array(const TJson& object, const char* name, const std::string& where) {
    const TJson& value = Field(object, name, where);
    if (!value.is_array()) Bad(TImportFault::BadValue, where + "/" + name);
    return value;
}

TBoard Position(const TJson& object, const char* name, const std::string& where) {
    const TJson& value = Field(object, name, where);
    // A value that is no string and a string that is no position are separate faults, so that the
    // message can tell a malformed file from a wrong position.
    if (!value.is_string()) Bad(TImportFault::BadValue, where + "/" + name);
    const TPositionParse parse = ParsePositionText(value.get<std::string>());
    if (!parse.Ok()) Bad(TImportFault::BadPosition, where + "/" + name);
    return parse.Board;
}

TMove MoveField(const TJson& object, const std::string& where) {
    const TJson& value = Field(object, "move", where);
    TMove move;
    if (!value.is_string() || !ParseMove(value.get<std::string>(), move)) Bad(TImportFault::BadValue, where + "/move");
    return move;
}

// Plays and judges `move` where the line stands, or reports it illegal.
TJudgedMove Judge(const TBoard& position, TMove move, const TDistanceSource& base, TSuccessorList& list,
                  TBoard& after, const std::string& where) {
    TJudgedMove judged;
    // The error is built here instead of through Bad because it also carries which rule the move
    // broke. On success the caller has the distances in the result and the new board in after.
    if (const TMoveFault fault = JudgeMove(position, move, base, list, judged, after); fault != TMoveFault::None) {
        TImportError error;
        error.Fault = TImportFault::IllegalMove;
        error.Where = where + "/move";
        error.Move = fault;
        throw TBad{error};
    }
    return judged;
}

TEventKind Kind(const TJson& event, const std::string& where) {
    const TJson& value = Field(event, "kind", where);
    // Tries each kind against its written name. A value that is not a string matches none and ends
    // as a bad value like an unknown name.
    for (const TEventKind kind : {TEventKind::Move, TEventKind::TakeBack, TEventKind::Hint, TEventKind::Shown})
        if (value.is_string() && value.get<std::string>() == KindName(kind)) return kind;
    Bad(TImportFault::BadValue, where + "/kind");
}

// Replays the game from its start, so a file whose moves do not follow from one another is
// refused. Optimal, Solved and the distances come from the replay, whatever the file says about
// them.
TJournalGame ReadGame(const TJson& object, const std::string& where, const TDistanceSource& base,
                      TSuccessorList& list) {
    TJournalGame game;
    const TBoard start = Position(object, "start", where);
    game.Start = PosToIndex(start);
    const TJson& origin = Field(object, "origin", where);
    // Comparing the JSON value directly with text also covers wrong types: a number equals neither
    // name and is reported as a bad value.
    if (origin == "set-up")
        game.Origin = TGameOrigin::SetUp;
    else if (origin != "practice")
        Bad(TImportFault::BadValue, where + "/origin");
    game.Started = Time(object, "started", where);
    if (!Field(object, "ended", where).is_null()) game.Ended = Time(object, "ended", where);
    game.Optimal = CheckedDistance(start, base, list);

    // The line as it stands: its positions and the judged moves that led there.
    std::vector<TBoard> positions = {start};
    // positions has one entry more than line: line[i] leads from positions[i] to positions[i + 1].
    // Both must grow and shrink together, or take-backs would land on the wrong board.
    std::vector<TJudgedMove> line;
    const TJson& events = Array(object, "events", where);
    for (std::size_t k = 0; k < events.size(); ++k) {
        const std::string at = where + "/events/" + std::to_string(k);
        TJournalEvent event;
        event.Kind = Kind(events[k], at);
        event.Move = MoveField(events[k], at);
        event.At = Time(events[k], "at", at);
        event.Position = PosToIndex(positions.back());
        if (event.Kind == TEventKind::TakeBack) {
            // Only the latest standing move can be taken back, and the event must name that very
            // move. This also guarantees at least two positions below.
            if (line.empty() || !(line.back().Move == event.Move)) {
                TImportError error;
                error.Fault = TImportFault::IllegalMove;
                error.Where = at + "/move";
                throw TBad{error};
            }
            // The event belongs to the position before the move it undoes. With the start and two
            // moves there are 3 positions, and index 1 is where the second move was made. It has
            // to be read before pop_back.
            event.Position = PosToIndex(positions[positions.size() - 2]);
            // A take-back keeps the distances of the undone move, in that move's direction; the
            // journal relies on this when it uses Before as the distance afterwards.
            event.Before = line.back().Before;
            event.After = line.back().After;
            line.pop_back();
            positions.pop_back();
        } else {
            TBoard after;
            const TJudgedMove judged = Judge(positions.back(), event.Move, base, list, after, at);
            event.Before = judged.Before;
            event.After = judged.After;
            // A hint must be a legal move and is judged like one, but the line stays put, so the
            // next event starts from the same position.
            if (event.Kind != TEventKind::Hint) {
                line.push_back(judged);
                positions.push_back(after);
            }
        }
        game.Events.push_back(event);
    }
    // When all moves have been taken back the start itself decides, so a game that starts at
    // distance 0 counts as solved.
    game.Solved = (line.empty() ? game.Optimal : line.back().After) == 0;
    return game;
}

TExercise ReadExercise(const TJson& object, const std::string& where, const TDistanceSource& base,
                       TSuccessorList& list) {
    TExercise exercise;
    const TBoard position = Position(object, "position", where);
    exercise.Position = PosToIndex(position);
    const TJson& box = Field(object, "box", where);
    // The range is checked on the 64-bit value before get<int> below narrows it, so a huge number
    // cannot wrap into a valid box.
    if (!box.is_number_integer() || box.get<std::int64_t>() < FirstBox || box.get<std::int64_t>() > LastBox)
        Bad(TImportFault::BadValue, where + "/box");
    exercise.State = {box.get<int>(), Time(object, "due", where)};
    exercise.Updated = Time(object, "updated", where);
    const TJson& answers = Array(object, "answers", where);
    for (std::size_t k = 0; k < answers.size(); ++k) {
        const std::string at = where + "/answers/" + std::to_string(k);
        TBoard after;
        // Each answer is judged from the exercise's own position, not from where the previous
        // answer led, since they are separate attempts.
        const TJudgedMove judged = Judge(position, MoveField(answers[k], at), base, list, after, at);
        exercise.Answers.push_back({judged.Move, judged.Before, judged.After, Time(answers[k], "at", at)});
    }
    return exercise;
}

}  // namespace

// An indent of -1 puts the whole game on one line; 2 spreads it over indented lines.
std::string GameJson(const TJournalGame& game, bool pretty) { return GameObject(game).dump(pretty ? 2 : -1); }

std::string JournalJson(const TJournalDump& dump) {
    TJson games = TJson::array();
    for (const TJournalGame& game : dump.Games) games.push_back(GameObject(game));
    TJson exercises = TJson::array();
    for (const TExercise& exercise : dump.Exercises) exercises.push_back(ExerciseObject(exercise));
    const TJson j = {{"format", JournalFormatName},
                     {"version", JournalFormatVersion},
                     {"games", games},
                     {"exercises", exercises}};
    return j.dump(1) + "\n";
}

TImportRead ReadJournalJson(std::string_view text, const TDistanceSource& base) {
    TImportRead read;
    TJson j;
    try {
        j = TJson::parse(text);
    } catch (const TJson::parse_error& e) {
        read.Error.Fault = TImportFault::NotJson;
        read.Error.Offset = e.byte;
        return read;
    }
    // The format is checked before the version, so unrelated JSON is reported as no export rather
    // than as a wrong version. The contains test has to come first, as j is not const and [] would
    // insert a missing key.
    if (!j.is_object() || !j.contains("format") || j["format"] != JournalFormatName) {
        read.Error.Fault = TImportFault::NotAnExport;
        return read;
    }
    if (!j.contains("version") || !j["version"].is_number_integer() || j["version"] != JournalFormatVersion) {
        read.Error.Fault = TImportFault::WrongVersion;
        read.Error.Where = "/version";
        // A version that is a whole number is passed on for the message; when it is missing or of
        // another type, Error.Version keeps its default.
        if (j.contains("version") && j["version"].is_number_integer()) read.Error.Version = j["version"].get<std::int64_t>();
        return read;
    }
    // One list is allocated for the whole import and lent to each game and exercise in turn.
    auto list = std::make_unique<TSuccessorList>();
    try {
        const TJson& games = Array(j, "games", "");
        for (std::size_t k = 0; k < games.size(); ++k)
            read.Dump.Games.push_back(ReadGame(games[k], "/games/" + std::to_string(k), base, *list));
        const TJson& exercises = Array(j, "exercises", "");
        for (std::size_t k = 0; k < exercises.size(); ++k)
            read.Dump.Exercises.push_back(ReadExercise(exercises[k], "/exercises/" + std::to_string(k), base, *list));
    } catch (const TBad& bad) {
        // Reading is all or nothing: if the third game is bad, the two read before it are dropped
        // too, and only the first error found is reported.
        read.Dump = {};
        read.Error = bad.Error;
    }
    return read;
}

}  // namespace kvorlan
