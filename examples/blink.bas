' Blink an LED on PORTB.0 of an 18F25K22 at 16 MHz.
Device = 18F25K22
Clock = 16

Dim Led As PORTB.0

Output(Led)
While True
    Toggle(Led)
    DelayMS(500)
Wend
