device = 18F25K22
#const a = 1 + _

 2
#if a = 3 then
imports m
#endif
macro M(x)
 x + 1
end macro
y = M(a) * 2
ÿmodule m
public macro P()
q
end macro
