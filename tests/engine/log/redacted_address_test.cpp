// Addresses in log lines keep their scheme, host and path and lose what may hold a secret: the user part, the
// query and the fragment.

#include "engine/log/redacted_address.h"

#include <gtest/gtest.h>

TEST(RedactedAddress, MasksTheUserPartQueryAndFragment) {
    struct Case {
        const char* url;
        const char* shown;
    };
    for (const Case& c :
         {Case{"https://user:secret@host:8080/path/x?key=abc#frag", "https://***@host:8080/path/x?***#***"},
          Case{"http://host", "http://host"}, Case{"http://host/a/b.mp4", "http://host/a/b.mp4"},
          Case{"HTTP://token@host?sig=1", "HTTP://***@host?***"},
          Case{"https://host/#only-a-fragment", "https://host/#***"},
          Case{"/tmp/cache3.mp4", "/tmp/cache3.mp4"}})
        EXPECT_EQ(engine::RedactedAddress(c.url), c.shown) << c.url;
}

TEST(RedactedAddress, EveryAddressInAPieceOfTextIsMaskedAndTheWordsAroundStay) {
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case& c : {
             Case{"key: ad_inhouse - 3-http://user:PASS@v.example/3.mp4?sig=TOKEN-https://g.example/3-Three",
                  "key: ad_inhouse - 3-http://***@v.example/3.mp4?***-https://g.example/3-Three"},
             Case{"1-http://a/1.mp4-http://b/1-One;2-https://k@a/2.mp4-http://b/2-Two",
                  "1-http://a/1.mp4-http://b/1-One;2-https://***@a/2.mp4-http://b/2-Two"},
             Case{"OpenURL refused \"http://u:p@x/?q=1\": only http",
                  "OpenURL refused \"http://***@x/?***\": only http"},
             Case{"no address here, only words", "no address here, only words"},
         })
        EXPECT_EQ(engine::RedactAddresses(c.text), c.shown) << c.text;
}
