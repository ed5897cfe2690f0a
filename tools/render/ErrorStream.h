#pragma once

namespace Render::ErrorStream
{
/** Where messages to standard error go, also from a signal handler: descriptor 2, or its
    saved copy while a QuietStandardError holds 2 on /dev/null. */
int messageDescriptor() noexcept;

/** While it lives (and quiet is true), descriptor 2 leads to /dev/null: a decoder that
    prints to standard error on its own (libmpg123 about a damaged MP3) stays silent.
    Nothing else prints meanwhile but a signal handler, which uses messageDescriptor(). */
class QuietStandardError
{
public:
    explicit QuietStandardError (bool quiet) noexcept;
    ~QuietStandardError();

    QuietStandardError (const QuietStandardError&) = delete;
    QuietStandardError& operator= (const QuietStandardError&) = delete;

private:
    int saved = -1;
};
} // namespace Render::ErrorStream
