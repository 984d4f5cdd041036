#pragma once

// The hand-over to the updater when the service names another build as the current one. The
// synchronisation calls it instead of its downloads (unless the user declined an update in this
// run); the windows implement it: tell the user, start the updater, end the program.
class MandatoryUpdateHandler
{
public:
    virtual ~MandatoryUpdateHandler() = default;
    virtual void MandatoryUpdate() = 0;
};
