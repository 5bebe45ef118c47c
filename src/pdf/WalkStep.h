// Quorble - what a rule of the statement walk tells the loop that runs it.
#pragma once

/// The answer of one rule of a walk over page elements (or header cells).
enum class TWalkStep
{
    Next,     ///< go on with the next element
    Again,    ///< go on with the element now at the running index
    Continue, ///< the element's processing goes on with the next rule
    Stop      ///< the walk ends here
};
