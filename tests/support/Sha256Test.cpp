// The tests' SHA-256 against the standard's own examples, fed whole and in uneven pieces.

#include <gtest/gtest.h>

#include <string>

#include "Sha256.h"

using kvorlan::test::Sha256Hex;
using kvorlan::test::TSha256;

TEST(Sha256, StandardTestVectors) {
    struct Case { std::string message; const char* digest; };
    // The third message is 56 bytes long, which leaves no room in a 64-byte block for the end mark
    // and the 8-byte length (56 + 1 + 8 = 65), so its padding runs into a second block.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sha256Hex(c.message), c.digest) << c.message.size() << " bytes";
        // The same message in pieces of 1, 63, 64 and 65 bytes in turn.
        TSha256 sha;
        const std::size_t pieces[] = {1, 63, 64, 65};
        // k moves on only after Update, so the step equals the size just tried; "abc" goes in as 1
        // and then min(63, 2) = 2 bytes, and the empty message never reaches Update.
        for (std::size_t at = 0, k = 0; at < c.message.size(); at += pieces[k++ % 4])
            sha.Update(c.message.data() + at, std::min(pieces[k % 4], c.message.size() - at));
        EXPECT_EQ(sha.HexDigest(), c.digest) << c.message.size() << " bytes in pieces";
    }
}
