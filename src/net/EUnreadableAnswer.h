#pragma once

#include "util/Errors.h"

// The service answered, but the answer could not be read whole: the transfer broke off, the body
// could not be decompressed, or the status came with a network error. Such an answer is never
// taken for "no rows"; the request fails and the cycle ends, as with a service error.
class EUnreadableAnswer : public EPlomoError
{
public:
    using EPlomoError::EPlomoError;
};
