// The resource library needs one source of its own; the pictures themselves
// come from the generated resource object.
