#include "parser/lex_table.h"

#include "tests/parser/fixtures.h"
#include "tests/support/deadline.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

// Words of letters, all folded onto 'A', with the keywords "do" (any case) and "if".
Words wordsImage()
{
    const auto entry = [](uint32_t token, uint32_t anyCase, uint32_t narrowAt, uint32_t wideAt) {
        return joined({{token, anyCase, narrowAt, 0, 0, 0, token + 100, wideAt}, Words(6)});
    };
    const Words texts{'o' << 8 | 'd', 'f' << 8 | 'i', 'o' << 16 | 'd', 0, 'f' << 16 | 'i', 0};
    const Words keywords =
        joined({{176, 2}, Words(8), entry(7, 1, 152, 160), entry(8, 0, 156, 168), texts});
    const Words dfa = dfaImage({{{}, {'A', 'A', 1}}, {{1, 0, 0x610, 0, 50}, {'A', 'A', 1}}});
    return lexerImage({dfa}, {keywords}, {{'A', 'z', 2, 'A', 'Z', 'a', 'z'}});
}

std::string firstWord(const SSLexTable& table, SSLexStringConsumer consumer)
{
    const SSRef<SSLexLexeme> word = SSLex(consumer, table).nextLexeme();
    return word->data() + (" " + std::to_string(word->token())) + " " +
           std::to_string(word->tokenForParser());
}

// A DFA whose states all hold one list: the range of each even character from 0 on, to state 1.
// The last three words are the last range's.
Words sharedRangesDfa(uint32_t stateCount, uint32_t rangeCount)
{
    const auto [recordsAt, offsetsAt, listAt] = dfaLayout(stateCount);
    Words list{rangeCount};
    for (uint32_t character = 0; character < 2 * rangeCount; character += 2)
        list.insert(list.end(), {character, character, 1});
    const uint32_t length = listAt + 4 * list.size();
    return joined({{kLexTableMagic, length},
                   Words(8),
                   {stateCount, length, offsetsAt, recordsAt},
                   Words(8),
                   Words(7 * stateCount),
                   Words(stateCount, listAt),
                   list});
}

} // namespace

TEST(LexTable, FoldsClassesAndLooksKeywordsUp)
{
    const TempDir dir;
    const SSLexTable table(dir.write("table", textOf(bytesOf(wordsImage()))).c_str());
    const auto word = [&](const char* text) {
        return firstWord(table, {text, ConsumerType::Text});
    };
    EXPECT_EQ(word("if_"), "if 8 108");
    EXPECT_EQ(word("DO"), "do 7 107");
    EXPECT_EQ(word("Dot"), "dot 1 50"); // lower-cased on the way, though not found
    EXPECT_EQ(word("zOO"), "zOO 1 50");
    EXPECT_EQ(firstWord(table, SSLexStringConsumer(u"Do")), "d 7 107");

    SSExceptionPresent caller;
    SSLexLexeme lexeme("if", 1);
    EXPECT_RAISES(table.lookupKeyword(1, lexeme, ConsumerType::Text, caller), 44);
    EXPECT_RAISES(table.expressionList(1, caller), 6);
}

TEST(LexTable, ATruncatedImageIsRefused)
{
    const Words image = wordsImage();
    const size_t keywordsEnd = bytesOf(image).size() - 28;
    for (size_t size = 0; size < bytesOf(image).size(); ++size) {
        const bool inKeywords = size >= keywordsEnd - 176 && size < keywordsEnd;
        EXPECT_RAISES(SSLexTable(bytesOf(image).first(size), "t"), inKeywords ? 43 : 4) << size;
    }
    const TempDir dir;
    EXPECT_RAISES(SSLexTable(dir.write("table", "short").c_str()), 2);
    EXPECT_RAISES(SSLexTable(dir.path("missing").c_str()), 1);
}

// The sanitizer build is the judge of what is read.
TEST(LexTable, NoDamagedWordLeadsOutOfBounds)
{
    int refused = 0;
    for (size_t index = 0; index < wordsImage().size(); ++index) {
        for (const uint32_t word : {0U, 3U, 0x7FFFFF00U, 0xFFFFFF00U}) {
            Words image = wordsImage();
            image[index] = word;
            refused += thrownBy([&] {
                           const SSLexTable table(bytesOf(image), "t");
                           SSLexStringConsumer consumer("do", ConsumerType::Text);
                           const SSRef<SSLexLexeme> lexeme = SSLex(consumer, table).nextLexeme();
                       }).code() == 4;
        }
    }
    EXPECT_GT(refused, 0);
}

// A cell of the byte matrix holds a state beside the bit that marks a line end, and the highest
// state with that bit would read as no state at all. A DFA with more states than the cells hold is
// scanned without the matrix, and reaches its last state over a line end.
TEST(LexTable, ADfaWithMoreStatesThanTheByteMatrixHoldsIsScannedWithoutIt)
{
    const uint32_t last = SSLexDfa::kMostIndexedStates;
    std::vector<DfaState> states(last + 1);
    states[0].ranges = {'\n', '\n', last};
    states[last].record = {1, 0, 0x10};
    const SSLexTable table(bytesOf(lexerImage({dfaImage(states)})), "t");
    EXPECT_EQ(firstWord(table, {"\n", ConsumerType::Text}), "\n 1 1");
}

TEST(ClassTable, SurvivesAFile)
{
    SSLexClassTable written(2);
    written.addRange('x', 'z');
    written.addRange('a', 'c');
    EXPECT_RAISES(written.addRange('m', 'm'), 48);

    const SSFile file(std::tmpfile());
    ASSERT_TRUE(written.write(file.get()));
    std::rewind(file.get());
    SSLexClassTable read(0);
    ASSERT_TRUE(read.read(file.get()));
    EXPECT_FALSE(read.read(file.get()));
    EXPECT_TRUE(read.contains('z'));
    EXPECT_FALSE(read.contains('m'));
    EXPECT_EQ(read.name(), "(\\x61)");
}

// Checking the list once for each state, or walking all of it for each state's row of bytes,
// would take minutes here, and the deadline ends the test program long before.
TEST(LexTable, LoadsInTimeInProportionToItsImageHoweverItsStatesShareRanges)
{
    const Deadline deadline;
    constexpr uint32_t kStates = 30'000; // few enough for a row of bytes each
    constexpr uint32_t kRanges = 500'000;
    Words dfa = sharedRangesDfa(kStates, kRanges);
    {
        const SSLexTable table(bytesOf(lexerImage({dfa})), "t");
        SSExceptionPresent caller;
        const SSLexDfa& list = *table.expressionList(0, caller);
        uint32_t state = kStates - 1;
        EXPECT_TRUE(list.next(state, 2 * (kRanges - 1)));
        EXPECT_EQ(state, 1U);
        EXPECT_FALSE(list.next(state, 3));
        EXPECT_EQ(list.byteCells()[SSLexDfa::byteCell(kStates - 1, 254)], 1);
        EXPECT_EQ(list.byteCells()[SSLexDfa::byteCell(kStates - 1, 255)], SSLexDfa::kNoRow);
    }
    dfa.end()[-3] = dfa.end()[-5]; // the last range begins where the one before it ends
    EXPECT_RAISES(SSLexTable(bytesOf(lexerImage({dfa})), "t"), 4);
}
