// Filled by the headless backend.
