/*
 * Turns a parsed command line into the request struct of one subcommand and passes it, with the
 * streams that command uses, to its Run function, whose result becomes the handler's own. The
 * command table holds a pointer to each handler beside the options its command accepts, so an
 * option read here has to be spelled as it is there. Range checks are left to the table's entries;
 * the handlers merely pick fallbacks and narrow types.
 */
#include "CommandHandlers.h"

#include "BuildCommand.h"
#include "Database.h"
#include "JournalCommand.h"
#include "PositionArg.h"
#include "QueryCommand.h"
#include "RandomCommand.h"
#include "ReviewCommand.h"
#include "SolveCommand.h"
#include "StatsCommand.h"
#include "VerifyCommand.h"

namespace kvorlan::cli {

namespace {

// The database a reading subcommand uses: --db, else the one ReadDatabasePath finds.
std::filesystem::path ReadDb(const TParsedArgs& args) { return args.Path("--db", ReadDatabasePath); }

// 0 stands for an option that was not given; the table admits 1..1024, so a typed count cannot be
// mistaken for it and fits an int.
int Threads(const TParsedArgs& args) { return static_cast<int>(args.Number("--threads", 0)); }

TPositionRequest PositionRequest(const TParsedArgs& args) {
    TPositionRequest request;
    request.Db = ReadDb(args);
    request.Squares = args.Words();
    // Index 0 is a real position, so presence travels separately from the number.
    request.HasIndex = args.Has("--index");
    request.Index = args.Number("--index");
    request.Json = args.Has("--json");
    return request;
}

}  // namespace

int BuildHandler(const TParsedArgs& args, const TCommandIo& io) {
    TBuildArgs build;
    // Unlike the readers, build does not look for an existing file: without --db it writes to the
    // working directory.
    build.Db = args.Path("--db", DefaultDatabasePath);
    build.Threads = Threads(args);
    build.Terminal = io.ErrTerminal;
    return RunBuild(build, io.Out, io.Err);
}

int QueryHandler(const TParsedArgs& args, const TCommandIo& io) { return RunQuery(PositionRequest(args), io.Out); }

int SolveHandler(const TParsedArgs& args, const TCommandIo& io) { return RunSolve(PositionRequest(args), io.Out); }

int ReviewHandler(const TParsedArgs& args, const TCommandIo& io) {
    TReviewArgs review;
    review.Db = ReadDb(args);
    review.Words = args.Words();
    review.HasIndex = args.Has("--index");
    review.Index = args.Number("--index");
    review.Json = args.Has("--json");
    return RunReview(review, io.In, io.Out);
}

int RandomHandler(const TParsedArgs& args, const TCommandIo& io) {
    TRandomArgs random;
    random.Db = ReadDb(args);
    // No fallback is passed because the table marks --distance as required.
    random.Distance = static_cast<int>(args.Number("--distance"));
    // The seed stays text, since its upper limit, 18446744073709551615, is beyond a signed 64-bit
    // number.
    random.Seed = args.Text("--seed");
    random.Json = args.Has("--json");
    random.Threads = Threads(args);
    return RunRandom(random, io.Out);
}

int VerifyHandler(const TParsedArgs& args, const TCommandIo& io) {
    TVerifyArgs verify;
    verify.Db = ReadDb(args);
    verify.Threads = Threads(args);
    verify.ShowProgress = io.ErrTerminal;
    verify.Json = args.Has("--json");
    return RunVerify(verify, io.Out, io.Err);
}

int StatsHandler(const TParsedArgs& args, const TCommandIo& io) {
    TStatsArgs stats;
    stats.Db = ReadDb(args);
    stats.Threads = Threads(args);
    stats.Json = args.Has("--json");
    return RunStats(stats, io.Out);
}

int JournalHandler(const TParsedArgs& args, const TCommandIo& io) {
    TJournalArgs journal;
    journal.Db = ReadDb(args);
    journal.Journal = UserJournalPath();
    journal.Words = args.Words();
    journal.Json = args.Has("--json");
    journal.Export = args.Text("--export");
    journal.Import = args.Text("--import");
    journal.Record = args.Has("--record");
    journal.Answer = args.Text("--answer");
    return RunJournal(journal, io.In, io.Out);
}

}  // namespace kvorlan::cli
