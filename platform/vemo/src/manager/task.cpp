// Tasks, messages and time-outs.
