#pragma once

#include <QString>

#include <cassert>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// The outcome of every call that can fail: a value, or the text that says why there is none.
// The text is what the operator reads, so it is written for them ("the disk is full"), never
// a code. A Result must be looked at: it is [[nodiscard]], and reading value() of a failure
// is a programming error.
//
//     Result<int> parsed = parseCount(text);
//     if (!parsed)
//         return Failure{parsed.error()};
//     use(*parsed);
//
// Calls that follow one another chain without an `if` for each: and_then() makes the next call
// with the value, transform() turns the value into another, or_else() answers a failure (a
// fallback, or the text put in other words); a failure passes through the rest untouched.
//
//     Result<Store> store = readLocation(settings)
//                               .and_then([](const StoreLocation &at) { return openStore(at); })
//                               .or_else([](const QString &why) { return inMemoryStore(why); });
//
// Result<> (Result<void>) is the outcome of a call that gives nothing back but may fail.
// Plain value type; any thread.

// The failing side of a Result; converts to a Result of any type. Value type, any thread.
struct Failure
{
    QString message;
};

template <typename T = void> class [[nodiscard]] Result;

namespace ResultDetail {
// Whether R is a Result: and_then() takes only a function that gives one, so that a chain
// cannot drop a failure.
template <typename R> struct IsResult : std::false_type
{
};
template <typename U> struct IsResult<Result<U>> : std::true_type
{
};
// The Result a transform() gives for a function of result type U: Result<> for void.
template <typename U> using Transformed = Result<std::remove_cvref_t<U>>;
} // namespace ResultDetail

template <typename T> class [[nodiscard]] Result
{
    static_assert(!std::is_same_v<std::decay_t<T>, Failure>,
                  "a Result holds a value, not a Failure");

public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_error(std::move(failure.message)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T &value() const &
    {
        assert(ok());
        return *m_value;
    }
    T &value() &
    {
        assert(ok());
        return *m_value;
    }
    T &&value() &&
    {
        assert(ok());
        return std::move(*m_value);
    }
    const T &operator*() const & { return value(); }
    T &operator*() & { return value(); }
    T &&operator*() && { return std::move(*this).value(); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }

    // The value, or fallback when the call failed.
    T valueOr(T fallback) const & { return ok() ? *m_value : std::move(fallback); }

    // Why the call failed; empty when it did not.
    const QString &error() const { return m_error; }

    // f(value), a Result itself, when this holds a value; this failure otherwise.
    template <typename F> auto and_then(F &&f) const &
    {
        using Next = std::remove_cvref_t<std::invoke_result_t<F, const T &>>;
        static_assert(ResultDetail::IsResult<Next>::value,
                      "and_then() takes a call giving a Result");
        if (!ok())
            return Next(Failure{m_error});
        return std::invoke(std::forward<F>(f), *m_value);
    }
    template <typename F> auto and_then(F &&f) &&
    {
        using Next = std::remove_cvref_t<std::invoke_result_t<F, T &&>>;
        static_assert(ResultDetail::IsResult<Next>::value,
                      "and_then() takes a call giving a Result");
        if (!ok())
            return Next(Failure{std::move(m_error)});
        return std::invoke(std::forward<F>(f), std::move(*m_value));
    }

    // The value f makes of this value; this failure when there is none.
    template <typename F> auto transform(F &&f) const &
    {
        using Next = ResultDetail::Transformed<std::invoke_result_t<F, const T &>>;
        if (!ok())
            return Next(Failure{m_error});
        if constexpr (std::is_void_v<std::invoke_result_t<F, const T &>>) {
            std::invoke(std::forward<F>(f), *m_value);
            return Next();
        } else {
            return Next(std::invoke(std::forward<F>(f), *m_value));
        }
    }
    template <typename F> auto transform(F &&f) &&
    {
        using Next = ResultDetail::Transformed<std::invoke_result_t<F, T &&>>;
        if (!ok())
            return Next(Failure{std::move(m_error)});
        if constexpr (std::is_void_v<std::invoke_result_t<F, T &&>>) {
            std::invoke(std::forward<F>(f), std::move(*m_value));
            return Next();
        } else {
            return Next(std::invoke(std::forward<F>(f), std::move(*m_value)));
        }
    }

    // This value; f(error), a Result<T>, when the call failed.
    template <typename F> Result or_else(F &&f) const &
    {
        if (ok())
            return *this;
        return std::invoke(std::forward<F>(f), m_error);
    }
    template <typename F> Result or_else(F &&f) &&
    {
        if (ok())
            return std::move(*this);
        return std::invoke(std::forward<F>(f), m_error);
    }

private:
    std::optional<T> m_value;
    QString m_error;
};

template <> class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_failed(true), m_error(std::move(failure.message)) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }

    // Why the call failed; empty when it did not.
    const QString &error() const { return m_error; }

    // f(), a Result itself, when the call succeeded; this failure otherwise.
    template <typename F> auto and_then(F &&f) const
    {
        using Next = std::remove_cvref_t<std::invoke_result_t<F>>;
        static_assert(ResultDetail::IsResult<Next>::value,
                      "and_then() takes a call giving a Result");
        if (!ok())
            return Next(Failure{m_error});
        return std::invoke(std::forward<F>(f));
    }

    // The value f makes when the call succeeded; this failure otherwise.
    template <typename F> auto transform(F &&f) const
    {
        using Next = ResultDetail::Transformed<std::invoke_result_t<F>>;
        if (!ok())
            return Next(Failure{m_error});
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            std::invoke(std::forward<F>(f));
            return Next();
        } else {
            return Next(std::invoke(std::forward<F>(f)));
        }
    }

    // This success; f(error), a Result<>, when the call failed.
    template <typename F> Result or_else(F &&f) const
    {
        if (ok())
            return *this;
        return std::invoke(std::forward<F>(f), m_error);
    }

private:
    bool m_failed = false;
    QString m_error;
};

// The success of a call that gives nothing back, for `return success();`.
inline Result<> success()
{
    return {};
}
