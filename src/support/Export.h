#pragma once

/// Marks what clients may use. All else is hidden.
#define VEX_EXPORT __attribute__((visibility("default")))
