// Filled by the settings access rule.
